#!/usr/bin/python3
"""Counts the pictures a browser asks for when it opens an album site's index
page: the site is served over http from this machine by a server that counts
every request, and opened in headless Chromium at a laptop's and a phone's
window size. The thumbnails asked for may be at most the thumbnails in the
thumbnail frame's view plus one screenful of them.

    site_browser_bench.py ALBUM_FOLDER LAYOUT

Prints one line per size; exits 1 when a size asks for more.
"""
import functools
import http.server
import pathlib
import sys
import threading
import time
import urllib.parse
import urllib.request

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "site"))
from browser_check import chrome_session, wait_until  # noqa: E402

SIZES = [(1366, 768, False), (390, 844, True)]
QUIET_SECONDS = 2.0  # no new request for this long: the page has loaded what it will


class CountingServer:
    def __init__(self, folder):
        self.paths = []
        self.lock = threading.Lock()
        self.last = time.monotonic()
        owner = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                with owner.lock:
                    owner.paths.append(urllib.parse.unquote(self.path))
                    owner.last = time.monotonic()
                super().do_GET()

        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=str(folder)))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def url(self, path):
        return f"http://127.0.0.1:{self.server.server_address[1]}/{urllib.parse.quote(path)}"

    def quiet(self):
        with self.lock:
            return time.monotonic() - self.last > QUIET_SECONDS

    def count(self, folder):
        """Distinct files asked for from the album's `folder`."""
        with self.lock:
            return len({p for p in self.paths if p.split("/")[2:3] == [folder]})

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def visible_thumbnails(driver):
    driver.top()
    thumb_frame = int(driver.run("var f = document.querySelector('[data-ithumb]');"
                                 "return f ? f.getAttribute('data-ithumb') : '0'"))
    driver.frame(thumb_frame)
    return driver.run("var w = window.innerWidth, h = window.innerHeight, n = 0;"
                      "document.querySelectorAll('td.thumb').forEach(function (c) {"
                      "  var r = c.getBoundingClientRect();"
                      "  if (r.right > 0 && r.bottom > 0 && r.left < w && r.top < h) n++; });"
                      "return n;")


def measure(driver, album, layout, size):
    width, height, phone = size
    server = CountingServer(album.parent)
    try:
        driver.top()
        driver.set_viewport(width, height, phone)
        driver.get(server.url(f"{album.name}/index.htm"))
        wait_until("the first picture", lambda: server.count("images") > 0, 30)
        wait_until("the page to settle", server.quiet, 60)
        visible = visible_thumbnails(driver)
        thumbnails, pictures = server.count("thumbnails"), server.count("images")
    finally:
        server.close()
    allowed = 2 * visible
    verdict = "ok" if thumbnails <= allowed else "TOO MANY"
    print(f"{layout:10} {width}x{height}: {thumbnails:4} thumbnails requested, {visible} in view "
          f"(at most {allowed}), {pictures} display pictures: {verdict}", flush=True)
    return thumbnails <= allowed


def main():
    album, layout = pathlib.Path(sys.argv[1]).resolve(), sys.argv[2]
    with chrome_session() as driver:
        results = [measure(driver, album, layout, size) for size in SIZES]
    return 0 if all(results) else 1

if __name__ == "__main__":
    sys.exit(main())
