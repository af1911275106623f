#!/usr/bin/python3
"""Uses generated album sites in headless Chromium as visitors would, in one
browser session: a user's album of a landscape, a portrait and a square
picture at the window sizes of a desktop, two laptops and a phone (with touch),
and a stranger's hostile album.

At every size, for every picture: no frame scrolls sideways, the picture lies
wholly inside the picture frame's view, no larger than its own size, First,
Prev, Next, Last, Start and Stop are inside the view, the legend stands beside
the picture on wide windows and below it on narrow ones. The arrow keys, Home
and End turn the pages wherever the focus is (the index page, the thumbnails,
the picture), Space starts and stops the slide show, a swipe turns the page on
the phone. A screenshot of every size is saved. The album is used once more
over http. The hostile album's texts must show as text; no page may open a
dialog (its payloads call alert()) or log a script error, in the frames or
opened on its own. Talks WebDriver to chromedriver with the standard library
only.

    browser_check.py LAYOUT THUMB_FRAME ALBUM_INDEX HOSTILE_INDEX HOSTILE_TITLE SCREENSHOT_DIR

LAYOUT names the screenshots; THUMB_FRAME is the thumbnail frame's position
("0" or "1"). Exits 0 when every check passed; prints what failed otherwise.
"""
import base64
import contextlib
import functools
import http.server
import json
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.parse
import urllib.request

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--window-size=1920,1080",
]
SHOW_TURN_WAIT = 15  # seconds; the show turns a page every few seconds
# (width, height, phone): a phone has touch and reads the pages' viewport declaration.
SIZES = [(1920, 1080, False), (1366, 768, False), (1280, 720, False), (390, 844, True)]
NARROWEST = (360, 640)
WIDE_FROM = 700  # a picture frame at least this wide has the legend beside the picture
KEYS = {"ArrowLeft": "\ue012", "ArrowRight": "\ue014", "Home": "\ue011", "End": "\ue010", " ": "\ue00d"}
NAV_WORDS = ["first", "prev", "next", "last", "start", "stop"]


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

    def find(self, using, value):
        element = self.call("POST", self.s("/element"), {"using": using, "value": value})
        return next(iter(element.values()))

    def click(self, element):
        self.call("POST", self.s(f"/element/{element}/click"))

    def click_link(self, text):
        self.click(self.find("link text", text))

    def click_css(self, selector):
        self.click(self.find("css selector", selector))

    def press(self, key):
        """One key, down and up, to whatever has the focus."""
        code = KEYS[key]
        self.call("POST", self.s("/actions"), {"actions": [{
            "type": "key", "id": "keyboard",
            "actions": [{"type": "keyDown", "value": code}, {"type": "keyUp", "value": code}]}]})
        self.call("DELETE", self.s("/actions"))

    def cdp(self, command, params):
        return self.call("POST", self.s("/goog/cdp/execute"), {"cmd": command, "params": params})

    def set_viewport(self, width, height, phone):
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": phone})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": phone, "maxTouchPoints": 5 if phone else 1})

    def swipe(self, x_from, x_to, y):
        """A finger moving sideways across the window at height y."""
        steps = 6
        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x_from, "y": y}]})
        for step in range(1, steps + 1):
            x = x_from + (x_to - x_from) * step / steps
            self.cdp("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [{"x": x, "y": y}]})
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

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
        time.sleep(0.05)


@contextlib.contextmanager
def chrome_session():
    """A chromedriver on a free loopback port and one headless Chromium session,
    both stopped and the profile removed however the block ends."""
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
        yield driver
    finally:
        if driver:
            driver.quit()
        service.terminate()
        service.wait(timeout=10)
        shutil.rmtree(profile, ignore_errors=True)


def check_no_dialog_or_error(driver, where):
    text = driver.dialog_text()
    assert text is None, f"{where} opened a dialog: {text!r}"
    errors = [entry for entry in driver.browser_log()
              if entry.get("level") == "SEVERE" and entry.get("source") != "network"]
    assert not errors, f"console errors on {where}: " + json.dumps(errors, indent=1)


# What the checks read in a document: how far it scrolls sideways, and the
# boxes of the picture, the navigation words and the legend column.
MEASURE = """
var root = document.documentElement;
function box(e) { if (!e) return null; var r = e.getBoundingClientRect();
  return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height}; }
var photo = document.querySelector('img.photo');
var words = {};
['first', 'prev', 'next', 'last', 'start', 'stop'].forEach(function (w) {
  words[w] = box(document.querySelector('.navbar .' + w)); });
return {scrollWidth: Math.max(root.scrollWidth, document.body ? document.body.scrollWidth : 0),
        clientWidth: root.clientWidth, viewWidth: window.innerWidth, viewHeight: root.clientHeight,
        photo: box(photo), natural: photo ? [photo.naturalWidth, photo.naturalHeight] : null,
        complete: photo ? photo.complete : null, side: box(document.querySelector('.side')),
        words: words};
"""


def inside(rect, width, height, slack=0.5):
    return (rect is not None and rect["left"] >= -slack and rect["top"] >= -slack and
            rect["right"] <= width + slack and rect["bottom"] <= height + slack)


class SiteVisit:
    """The album's index page in a window of one size."""

    def __init__(self, driver, thumb_frame, where):
        self.d = driver
        self.thumb = thumb_frame
        self.pic = 1 - thumb_frame
        self.where = where

    def shown_page(self):
        self.d.frame(self.pic)
        return self.d.run("return document.readyState === 'complete' && document.body ? "
                          "document.body.getAttribute('data-page') : null")

    def marked_thumbnail(self):
        self.d.frame(self.thumb)
        return self.d.run("var c = document.querySelector('td.thumb.current');"
                          "return c ? c.getAttribute('data-page') : null")

    def wait_for_page(self, name, timeout=10.0):
        wait_until(f"page {name} at {self.where}", lambda: self.shown_page() == name, timeout)
        wait_until(f"thumbnail {name} marked at {self.where}", lambda: self.marked_thumbnail() == name, timeout)

    def status_text(self):
        self.d.frame(self.pic)
        return self.d.run("var s = document.getElementById('showStat'); return s ? s.textContent : null")

    def show_on(self):
        self.d.top()
        return self.d.run("return window.showOn")

    def check_frames_fit(self):
        self.d.top()
        top = self.d.run(MEASURE)
        assert top["scrollWidth"] <= top["clientWidth"], f"the index page scrolls sideways at {self.where}"
        self.d.frame(self.thumb)
        thumbs = self.d.run(MEASURE)
        assert thumbs["scrollWidth"] <= thumbs["clientWidth"], \
            f"the thumbnail frame scrolls sideways at {self.where}: {thumbs['scrollWidth']} > {thumbs['clientWidth']}"

    def check_picture_page(self, name):
        """The shown picture page fits its frame; returns its measures."""
        self.d.frame(self.pic)
        wait_until(f"picture {name} loaded at {self.where}", lambda: self.d.run(
            "var i = document.querySelector('img.photo'); return i && i.complete && i.naturalWidth > 0"))
        m = self.d.run(MEASURE)
        at = f"{name} at {self.where}"
        assert m["scrollWidth"] <= m["clientWidth"], \
            f"the picture frame scrolls sideways on {at}: {m['scrollWidth']} > {m['clientWidth']}"
        assert inside(m["photo"], m["clientWidth"], m["viewHeight"]), \
            f"the picture of {at} leaves the view {m['clientWidth']}x{m['viewHeight']}: {m['photo']}"
        photo, (natural_width, natural_height) = m["photo"], m["natural"]
        assert photo["width"] <= natural_width + 2 and photo["height"] <= natural_height + 2, \
            f"the picture of {at} is shown larger than it is: {photo} of {m['natural']}"
        for word in NAV_WORDS:
            assert inside(m["words"][word], m["clientWidth"], m["viewHeight"]), \
                f"{word} is out of the view on {at}: {m['words'][word]}"
        side = m["side"]
        if m["viewWidth"] >= WIDE_FROM:
            assert side["left"] >= photo["right"] - 1, f"the legend is not beside the picture on {at}"
        else:
            assert side["top"] >= photo["bottom"] - 1, f"the legend is not below the picture on {at}"
        return m

    def turn_by_key(self, key, name):
        self.d.press(key)
        self.wait_for_page(name)
        self.check_picture_page(name)


def visit_at_size(driver, url, thumb_frame, pages, size, screenshot, first_visit):
    width, height, phone = size
    where = f"{width}x{height}" + (" (touch)" if phone else "")
    driver.top()
    driver.set_viewport(width, height, phone)
    driver.get(url)
    site = SiteVisit(driver, thumb_frame, where)
    landscape, portrait, square = pages
    site.wait_for_page(landscape)
    site.check_picture_page(landscape)
    site.check_frames_fit()
    driver.frame(thumb_frame)
    wait_until(f"the thumbnails at {where}", lambda: driver.run(
        "var imgs = document.querySelectorAll('td.thumb img');"
        "return imgs.length === 3 && Array.prototype.every.call(imgs, function (i) {"
        "  return i.complete && i.naturalWidth > 0 && i.alt !== ''; });"))
    if url.startswith("http"):
        # The next picture is fetched while the first is looked at.
        driver.frame(site.pic)
        wait_until("the next picture preloaded", lambda: driver.run(
            "var name = arguments[0];"
            "return performance.getEntriesByType('resource').some(function (e) {"
            "  return e.name.indexOf('/images/' + name + '.') >= 0; })", portrait))
    driver.screenshot(screenshot)

    # Keys from the index page, which has the focus at first.
    site.turn_by_key("ArrowRight", portrait)
    driver.top()
    driver.screenshot(screenshot.replace(".png", "-portrait.png"))
    site.turn_by_key("ArrowRight", square)
    site.turn_by_key("Home", landscape)
    site.turn_by_key("End", square)
    site.turn_by_key("ArrowLeft", portrait)

    # A click on a thumbnail, then keys from the thumbnail frame.
    driver.frame(thumb_frame)
    driver.click_css(f"td.thumb[data-page='{landscape}'] a")
    site.wait_for_page(landscape)
    site.turn_by_key("ArrowRight", portrait)
    site.check_frames_fit()

    # Keys from the picture page itself.
    driver.frame(site.pic)
    driver.click_css(".caption")
    site.turn_by_key("ArrowRight", square)

    # The slide show from the keyboard.
    driver.press(" ")
    wait_until(f"the show's status at {where}", lambda: site.status_text() == "working...")
    assert site.show_on(), f"Space did not start the show at {where}"
    driver.top()
    driver.screenshot(screenshot.replace(".png", "-show.png"))
    if first_visit:
        site.wait_for_page(landscape, SHOW_TURN_WAIT)   # the show goes round to the first
        wait_until("the status on a turned page", lambda: site.status_text() == "working...")
    driver.press(" ")
    wait_until(f"the show's status cleared at {where}", lambda: site.status_text() == "")
    assert not site.show_on(), f"Space did not stop the show at {where}"
    if first_visit:
        stopped_at = site.shown_page()
        time.sleep(SHOW_TURN_WAIT / 3)
        assert site.shown_page() == stopped_at, "the show went on after Space stopped it"

    if phone:
        site.turn_by_key("Home", landscape)
        driver.top()
        driver.swipe(width * 0.8, width * 0.15, height * 0.3)   # to the left: the next picture
        site.wait_for_page(portrait)
        driver.swipe(width * 0.15, width * 0.8, height * 0.3)   # to the right: back again
        site.wait_for_page(landscape)
        site.check_picture_page(landscape)
        # The narrowest phones: every picture still fits, nothing scrolls sideways.
        driver.top()
        driver.set_viewport(NARROWEST[0], NARROWEST[1], True)
        site.where = f"{NARROWEST[0]}x{NARROWEST[1]}"
        for name, key in [(landscape, None), (portrait, "ArrowRight"), (square, "ArrowRight")]:
            if key:
                driver.top()
                site.turn_by_key(key, name)
            site.check_picture_page(name)
            site.check_frames_fit()
    check_no_dialog_or_error(driver, f"the album at {where}")


def check_album(driver, index, thumb_frame, layout, screenshot_dir):
    url = pathlib.Path(index).absolute().as_uri()
    driver.get(url)
    driver.top()
    pages = driver.run("var list = document.querySelector('[data-pages]').getAttribute('data-pages');"
                       "return (list.match(/\"[^\"]*\"/g) || []).map(function (q) {"
                       "  return q.slice(1, -1); });")
    assert len(pages) == 3, f"{len(pages)} pages listed, expected a landscape, a portrait and a square one"
    shots = []
    for number, size in enumerate(SIZES):
        shot = str(pathlib.Path(screenshot_dir) / f"site-{layout}-{size[0]}x{size[1]}.png")
        visit_at_size(driver, url, thumb_frame, pages, size, shot, number == 0)
        shots.append(shot)

    # Over http, where the frames are of one origin.
    folder = pathlib.Path(index).absolute().parent
    handler = functools.partial(QuietHandler, directory=str(folder.parent))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        http_url = f"http://127.0.0.1:{server.server_address[1]}/{urllib.parse.quote(folder.name)}/{pathlib.Path(index).name}"
        visit_at_size(driver, http_url, thumb_frame, pages, SIZES[1],
                      str(pathlib.Path(screenshot_dir) / f"site-{layout}-http.png"), False)
    finally:
        server.shutdown()
        server.server_close()

    # A picture page on its own: the keys walk from page to page.
    driver.top()
    driver.set_viewport(*SIZES[1])
    driver.get((folder / "pages" / f"{pages[0]}.htm").as_uri())
    wait_until("a picture page on its own", lambda: driver.run("return document.readyState") == "complete")
    driver.press("ArrowRight")
    wait_until("the next page on its own", lambda: driver.run(
        "return document.readyState === 'complete' && document.body.getAttribute('data-page')") == pages[1])
    check_no_dialog_or_error(driver, "a picture page on its own")
    return shots


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def check_hostile_album(driver, index, thumb_frame, title):
    driver.top()
    driver.set_viewport(*SIZES[2])
    driver.get(pathlib.Path(index).absolute().as_uri())
    site = SiteVisit(driver, thumb_frame, "the hostile album")
    driver.top()
    pages = driver.run("var list = document.querySelector('[data-pages]').getAttribute('data-pages');"
                       "return (list.match(/\"[^\"]*\"/g) || []).map(function (q) {"
                       "  return q.slice(1, -1); });")
    assert len(pages) == 3, f"{len(pages)} pages listed in the hostile album"
    site.wait_for_page(pages[0])
    driver.frame(site.pic)
    shown_title = driver.run("return document.querySelector('.title').textContent")
    assert shown_title == title, f"title {shown_title!r}, expected {title!r}"
    for page in pages:
        if page != pages[0]:
            driver.frame(site.pic)
            driver.click_link("Next")
            site.wait_for_page(page)
        site.check_picture_page(page)
    driver.frame(thumb_frame)
    wait_until("the hostile album's thumbnails", lambda: driver.run(
        "var imgs = document.querySelectorAll('td.thumb img');"
        "return imgs.length === 3 && Array.prototype.every.call(imgs, function (i) {"
        "  return i.complete && i.naturalWidth > 0; });"))
    driver.click_css("td.thumb:first-child a")
    site.wait_for_page(pages[0])
    check_no_dialog_or_error(driver, "the hostile album")

    # Each page on its own, where nothing keeps its scripts from a dialog.
    folder = pathlib.Path(index).absolute().parent
    for page in [folder / "ThumbnailFrame.htm"] + sorted((folder / "pages").glob("*.htm")):
        driver.get(page.as_uri())
        wait_until(f"{page.name} loaded", lambda: driver.run("return document.readyState") == "complete")
        check_no_dialog_or_error(driver, page.name)


def main():
    layout, thumb_frame, album_index, hostile_index, hostile_title, screenshot_dir = sys.argv[1:7]
    with chrome_session() as driver:
        try:
            shots = check_album(driver, album_index, int(thumb_frame), layout, screenshot_dir)
            check_hostile_album(driver, hostile_index, int(thumb_frame), hostile_title)
            print("the album works at every size; screenshots:", *shots, sep="\n  ")
            return 0
        except AssertionError as failure:
            print("FAILED:", failure)
            driver.top()
            driver.screenshot(str(pathlib.Path(screenshot_dir) / f"site-{layout}-failed.png"))
            return 1

if __name__ == "__main__":
    sys.exit(main())
