#!/usr/bin/python3
"""Serves a folder over HTTP on 127.0.0.1, opens a front page from it in
headless Chromium and looks at it as a visitor would: the grid's rows, every
icon loaded, every label, and every link followed to the page it names, whose
title must be its album's. No page may open a dialog or log a script error.
Uses the WebDriver client of the site's browser check.

    front_page_check.py ROOT PORT PAGE_PATH EXPECTED_JSON SCREENSHOT

PAGE_PATH is the front page's path below ROOT. EXPECTED_JSON holds "rows" (the
number of grid rows) and "cells" (each with "label", "href" and "title", in
page order).
Exits 0 when every check passed; prints what failed otherwise.
"""
import functools
import http.server
import json
import os
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "site"))
from browser_check import chrome_session, check_no_dialog_or_error, wait_until  # noqa: E402


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def check_front_page(driver, url, expected, screenshot):
    driver.get(url)
    wait_until("the front page", lambda: driver.run("return document.readyState") == "complete")
    tables = driver.run("return document.querySelectorAll('table').length")
    assert tables == expected["rows"], f"{tables} rows, expected {expected['rows']}"

    cells = expected["cells"]
    loaded = lambda: driver.run(
        "return Array.prototype.filter.call(document.images, function (i) {"
        "  return i.complete && i.naturalWidth > 0; }).length;")
    wait_until(f"{len(cells)} icons loaded", lambda: loaded() == len(cells))
    shown = driver.run("return document.images.length")
    assert shown == len(cells), f"{shown} icons, expected {len(cells)}"

    labels = driver.run("return Array.prototype.map.call(document.querySelectorAll('td.size7w'),"
                        "  function (td) { return td.textContent.trim(); }).filter(function (t) {"
                        "  return t !== ''; });")
    assert labels == [c["label"] for c in cells], f"labels {labels!r}"
    links = driver.run("return Array.prototype.map.call(document.querySelectorAll('a'),"
                       "  function (a) { return [a.href, a.target]; });")
    assert [href for href, _ in links] == [c["href"] for c in cells], f"links {links!r}"
    assert all(target == "_blank" for _, target in links), f"targets {links!r}"
    check_no_dialog_or_error(driver, "the front page")
    driver.screenshot(screenshot)

    for cell in cells:
        driver.get(cell["href"])
        wait_until(f"{cell['href']} loaded", lambda: driver.run("return document.readyState") == "complete")
        title = driver.run("return document.title")
        assert title == cell["title"], f"{cell['href']} shows {title!r}, expected {cell['title']!r}"


def main():
    root, port, page, expected_path, screenshot = sys.argv[1:6]
    with open(expected_path, encoding="utf-8") as source:
        expected = json.load(source)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(port)),
                                             functools.partial(QuietHandler, directory=root))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        with chrome_session() as driver:
            check_front_page(driver, f"http://127.0.0.1:{port}/{page}", expected, screenshot)
        print("front page works:", page)
        return 0
    except AssertionError as failure:
        print("FAILED:", failure)
        return 1
    finally:
        server.shutdown()

if __name__ == "__main__":
    sys.exit(main())
