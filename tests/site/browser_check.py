#!/usr/bin/python3
"""Opens a generated album site from file:// in headless Chromium and uses it
as a visitor would: the thumbnails, Next, a click on a thumbnail, the slide
show's Start and Stop. Then opens every page of the site on its own, where a
script would be free to open a dialog. No page may open a dialog (the hostile
albums' payloads call alert()) or log a script error. Talks WebDriver to
chromedriver with the standard library only.

    browser_check.py INDEX_PAGE THUMB_FRAME PICTURE_COUNT TITLE SCREENSHOT

THUMB_FRAME is the thumbnail frame's position in the frameset ("0" or "1").
Exits 0 when every check passed; prints what failed otherwise.
"""
import base64
import json
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--window-size=1280,860",
]
SHOW_TURN_WAIT = 15  # seconds; the show turns a page every few seconds


class WebDriver:
    def __init__(self, port, profile):
        self.base = f"http://127.0.0.1:{port}"
        caps = {
            "browserName": "chrome",
            "goog:chromeOptions": {"binary": CHROMIUM,
                                   "args": CHROMIUM_FLAGS + [f"--user-data-dir={profile}"]},
            "goog:loggingPrefs": {"browser": "ALL"},
        }
        self.session = self.call("POST", "/session", {"capabilities": {"alwaysMatch": caps}})["sessionId"]

    def call(self, method, path, body=None):
        data = json.dumps(body if body is not None else {}).encode() if method == "POST" else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=60) as response:
                return json.loads(response.read())["value"]
        except urllib.error.HTTPError as error:
            text = error.read().decode(errors='replace')
            if "unexpected alert open" in text:
                raise AssertionError(f"a page opened a dialog: {text}") from None
            raise RuntimeError(f"{method} {path}: {text}") from None

    def s(self, path):
        return f"/session/{self.session}{path}"

    def get(self, url):
        self.call("POST", self.s("/url"), {"url": url})

    def top(self):
        self.call("POST", self.s("/frame"), {"id": None})

    def frame(self, index):
        self.top()
        self.call("POST", self.s("/frame"), {"id": index})

    def run(self, script, *args):
        return self.call("POST", self.s("/execute/sync"), {"script": script, "args": list(args)})

    def click_link(self, text):
        element = self.call("POST", self.s("/element"), {"using": "link text", "value": text})
        self.call("POST", self.s(f"/element/{next(iter(element.values()))}/click"))

    def click_xpath(self, path):
        element = self.call("POST", self.s("/element"), {"using": "xpath", "value": path})
        self.call("POST", self.s(f"/element/{next(iter(element.values()))}/click"))

    def screenshot(self, path):
        pathlib.Path(path).write_bytes(base64.b64decode(self.call("GET", self.s("/screenshot"))))

    def browser_log(self):
        return self.call("POST", self.s("/se/log"), {"type": "browser"})

    def dialog_text(self):
        """The text of an open dialog, or None."""
        try:
            return self.call("GET", self.s("/alert/text"))
        except RuntimeError as error:
            if "no such alert" in str(error):
                return None
            raise

    def quit(self):
        try:
            self.call("DELETE", self.s(""))
        except Exception:  # the browser is going away anyway
            pass


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_until(what, condition, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.1)


class SiteCheck:
    def __init__(self, driver, thumb_frame):
        self.d = driver
        self.thumb = thumb_frame
        self.pic = 1 - thumb_frame

    def shown_page(self):
        self.d.frame(self.pic)
        return self.d.run("return document.readyState === 'complete' && document.body ? "
                          "document.body.getAttribute('data-page') : null")

    def marked_thumbnail(self):
        self.d.frame(self.thumb)
        return self.d.run("var c = document.querySelector('td.thumb.current');"
                          "return c ? c.getAttribute('data-page') : null")

    def wait_for_page(self, name, timeout=10.0):
        wait_until(f"page {name}", lambda: self.shown_page() == name, timeout)
        wait_until(f"thumbnail {name} marked", lambda: self.marked_thumbnail() == name, timeout)

    def check_thumbnails(self, count):
        self.d.frame(self.thumb)
        loaded = lambda: self.d.run(
            "var imgs = document.querySelectorAll('td.thumb img');"
            "return Array.prototype.filter.call(imgs, function (i) {"
            "  return i.complete && i.naturalWidth > 0; }).length;")
        wait_until(f"{count} thumbnails", lambda: loaded() == count)
        shown = self.d.run("return document.querySelectorAll('td.thumb').length")
        assert shown == count, f"{shown} thumbnails, expected {count}"

    def check_picture(self, title):
        self.d.frame(self.pic)
        wait_until("the picture", lambda: self.d.run(
            "var i = document.querySelector('img.photo'); return i && i.complete && i.naturalWidth > 0"))
        shown_title = self.d.run("return document.querySelector('.title').textContent")
        assert shown_title == title, f"title {shown_title!r}, expected {title!r}"

    def status_text(self):
        self.d.frame(self.pic)
        return self.d.run("var s = document.getElementById('showStat'); return s ? s.textContent : null")


def check_no_dialog_or_error(driver, where):
    text = driver.dialog_text()
    assert text is None, f"{where} opened a dialog: {text!r}"
    errors = [entry for entry in driver.browser_log()
              if entry.get("level") == "SEVERE" and entry.get("source") != "network"]
    assert not errors, f"console errors on {where}: " + json.dumps(errors, indent=1)


def page_names(driver):
    """The pictures' names as the frameset lists them, in album order."""
    driver.top()
    return driver.run("var list = document.querySelector('frameset').getAttribute('data-pages');"
                      "return (list.match(/\"[^\"]*\"/g) || []).map(function (q) {"
                      "  return q.slice(1, -1); });")


def check_site(driver, index, thumb_frame, count, title, screenshot):
    site = SiteCheck(driver, thumb_frame)
    driver.get(pathlib.Path(index).absolute().as_uri())
    pages = page_names(driver)
    assert len(pages) == count, f"{len(pages)} pages listed, expected {count}"
    site.wait_for_page(pages[0])
    site.check_thumbnails(count)
    site.check_picture(title)
    driver.screenshot(screenshot)

    site.shown_page()
    driver.click_link("Next")
    site.wait_for_page(pages[1])

    driver.frame(thumb_frame)
    driver.click_xpath("(//td[contains(@class, 'thumb')])[last()]//a")
    site.wait_for_page(pages[-1])

    site.shown_page()
    driver.click_link("Start")
    wait_until("the status 'working...'", lambda: site.status_text() == "working...")
    site.wait_for_page(pages[0], SHOW_TURN_WAIT)   # the show goes round to the first
    site.wait_for_page(pages[1], SHOW_TURN_WAIT)
    wait_until("the status on a turned page", lambda: site.status_text() == "working...")

    site.shown_page()
    driver.click_link("Stop")
    wait_until("the status cleared", lambda: site.status_text() == "")
    stopped_at = site.shown_page()
    time.sleep(SHOW_TURN_WAIT / 2)
    assert site.shown_page() == stopped_at, "the show went on after Stop"
    check_no_dialog_or_error(driver, "the site")

    # Each page on its own, where nothing keeps its scripts from a dialog.
    folder = pathlib.Path(index).absolute().parent
    for page in [folder / "ThumbnailFrame.htm"] + sorted((folder / "pages").glob("*.htm")):
        driver.get(page.as_uri())
        wait_until(f"{page.name} loaded", lambda: driver.run("return document.readyState") == "complete")
        check_no_dialog_or_error(driver, page.name)


def main():
    index, thumb_frame, count, title, screenshot = sys.argv[1:6]
    profile = tempfile.mkdtemp(prefix="zarvenna-chromium-")
    port = free_port()
    service = subprocess.Popen([CHROMEDRIVER, f"--port={port}"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    driver = None
    try:
        def ready():
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/status", timeout=2) as r:
                    return json.loads(r.read())["value"]["ready"]
            except OSError:
                return False
        wait_until("chromedriver", ready, 20)
        driver = WebDriver(port, profile)
        check_site(driver, index, int(thumb_frame), int(count), title, screenshot)
        print("site works:", index)
        return 0
    except AssertionError as failure:
        print("FAILED:", failure)
        if driver:
            driver.top()
            driver.screenshot(screenshot)
        return 1
    finally:
        if driver:
            driver.quit()
        service.terminate()
        service.wait(timeout=10)
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
