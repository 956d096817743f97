#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Both programs' pages as a user meets them in headless Chromium: each window found on the
screenshot at its stored size, typed into and clicked with the browser's own mouse and key
events, its fields read back through the clipboard (select all, copy), as on the desktop.
    blackbox.py SITE SOURCE     (the built site, the source tree for the forms' descriptions)"""

import io
import re
import sys
import time
import xml.etree.ElementTree as ElementTree

from PIL import Image

import browser

# The frame the toolkit's web platform draws: 4-pixel borders, and twice that above the client
# besides the title bar.
BORDER = 4
failures = 0


def fail(message):
    global failures
    failures += 1
    print("FAIL: " + message, flush=True)


def form(ui):
    """The stored caption, outer size and the named controls' rectangles of a form description."""
    root = ElementTree.parse(ui).getroot().find("widget")
    props = {p.get("name"): p for p in root.findall("property")}
    caption = props["windowTitle"].find("string").text
    outer = props["outerGeometry"].find("rect")
    size = (int(outer.find("width").text), int(outer.find("height").text))
    controls = {}
    for widget in root.iter("widget"):
        for prop in widget.findall("property"):
            if prop.get("name") == "geometry":
                rect = prop.find("rect")
                controls[widget.get("name")] = tuple(int(rect.find(k).text)
                                                     for k in ("x", "y", "width", "height"))
    return caption, size, controls


class Page:
    def __init__(self, chromium, url, ui, viewport=(800, 600), touch=False):
        self.chromium = chromium
        self.touch = touch
        self.caption, self.size, self.controls = form(ui)
        # The page fits the window to the viewport in either orientation on a touch screen;
        # with a mouse it only scales it down, where the viewport is smaller than it.
        def fit(width, height):
            return min((width - 8) / self.size[0], (height - 8) / self.size[1])
        self.scale = round(min(fit(*viewport), fit(*reversed(viewport))) if touch
                           else min(1, fit(*viewport)), 3)
        self.viewport = viewport
        chromium.navigate(url)
        self.client = None
        deadline = time.monotonic() + 60
        while self.client is None:
            if time.monotonic() > deadline:
                raise TimeoutError("no window on " + url)
            chromium.pump(0.3)
            try:
                self.client = self.find_window()
            except RuntimeError:
                pass  # between the old page and the new one

    def find_window(self):
        """The window's client origin, once a frame of the stored size is on the screenshot."""
        image = Image.open(io.BytesIO(self.chromium.screenshot())).convert("RGB")
        background = image.getpixel((0, 0))
        width, height = image.size
        row = [x for x in range(width) if image.getpixel((x, height // 2)) != background]
        column = [y for y in range(height) if image.getpixel((width // 2, y)) != background]
        if not row or not column:
            return None
        left, top = row[0], column[0]
        found = (row[-1] - left + 1, column[-1] - top + 1)
        if any(abs(f - s * self.scale) > 2 for f, s in zip(found, self.size)):
            return None
        self.frame = (left, top)
        self.found = found
        # The title bar ends where the window's own colour begins, below the upper border: in
        # a column clear of the icon and the caption at its left and the buttons at its right.
        border = round(BORDER * self.scale)
        x = left + found[0] * 4 // 5
        title = image.getpixel((x, top + border + 1))
        y = top + border
        while image.getpixel((x, y)) == title:
            y += 1
        return (left + border, y + border)

    def point(self, name, dx=None, dy=None):
        x, y, w, h = self.controls[name]
        return (self.client[0] + (x + (w / 2 if dx is None else dx)) * self.scale,
                self.client[1] + (y + (h / 2 if dy is None else dy)) * self.scale)

    def click(self, name, dx=None, dy=None):
        # On a touch screen, the finger is the pointer.
        press = self.chromium.tap if self.touch else self.chromium.click
        press(*self.point(name, dx, dy))

    def replace(self, name, text):
        # Into the edit's text, clear of a spin edit's buttons at its right.
        self.click(name, dx=8)
        self.chromium.select_all_and_delete()
        self.chromium.type_text(text)

    def read(self, name):
        self.chromium.evaluate("navigator.clipboard.writeText('<none>')")
        self.click(name, dx=8)
        self.chromium.key("a", "KeyA", 65, modifiers=2)
        self.chromium.key("c", "KeyC", 67, modifiers=2)
        return self.chromium.evaluate("navigator.clipboard.readText()")

    def expect(self, name, expected, what):
        text = None
        for _ in range(20):
            text = self.read(name)
            if text == expected:
                print("ok: %s: %s = %s" % (what, name, text), flush=True)
                return
            self.chromium.pump(0.1)
        fail("%s: %s is '%s', expected '%s'" % (what, name, text, expected))


def icon_colours(svg):
    with open(svg) as file:
        return {tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))
                for c in re.findall(r'fill="#([0-9a-fA-F]{6})"', file.read())}


def check_icon(page, chromium, svg):
    """The title bar's icon, at its left, is drawn in the program's icon's colours, and in none
    of the toolkit's logo's green."""
    image = Image.open(io.BytesIO(chromium.screenshot())).convert("RGB")
    left, top = page.frame
    area = image.crop((left, top, left + round(30 * page.scale), page.client[1]))
    bar = image.getpixel((left + page.found[0] // 2, top + (page.client[1] - top) // 2))
    colours = [c for c in icon_colours(svg) if max(abs(a - b) for a, b in zip(c, bar)) > 60]
    pixels = list(area.getdata())
    near = sum(1 for p in pixels if any(max(abs(a - b) for a, b in zip(p, c)) < 40
                                        for c in colours))
    logo = sum(1 for r, g, b in pixels if g > 180 and r < 120 and b < 120)
    if near < 10 or logo:
        fail("the title bar's icon: %d pixels of the program's icon, %d of the toolkit's logo"
             % (near, logo))
    else:
        print("ok: the title bar shows the program's icon", flush=True)


def check_window(page, chromium):
    title = chromium.evaluate("document.title")
    if title != page.caption:
        fail("the page's title is '%s', expected '%s'" % (title, page.caption))
    left, top = page.frame
    # A window scaled down may round to a pixel either side.
    slack = 1 if page.scale == 1 else 2
    if (abs(2 * left + page.found[0] - page.viewport[0]) > slack
            or abs(2 * top + page.found[1] - page.viewport[1]) > slack):
        fail("the window at %s is not centred" % (page.frame,))
    print("ok: '%s' of stored size %dx%d shown %dx%d, centred in %dx%d" % (
        title, *page.size, *page.found, *page.viewport), flush=True)


def velnar(chromium, url, source):
    page = Page(chromium, url + "velnar.html", source + "/velnar/tform1.ui")
    check_window(page, chromium)
    check_icon(page, chromium, source + "/velnar/velnar.svg")
    cases = [("5", "2", "RadioVar", ["120", "20", "10", "20"]),
             ("10", "3", "RadioKomb", ["3628800", "720", "120", "120"]),
             ("3", "5", "RadioPerm", ["6", "6", "0", "6"]),
             ("0", "0", "RadioVar", ["1", "1", "1", "1"])]
    for n, k, radio, (perm, var, komb, result) in cases:
        what = "n=%s k=%s %s" % (n, k, radio)
        page.replace("SpinEditN", n)
        page.replace("SpinEditK", k)
        page.click(radio, dx=6)
        page.click("Button1")
        page.expect("EditPerm", perm, what)
        page.expect("EditVar", var, what)
        page.expect("EditKomb", komb, what)
        page.expect("EditVysl", result, what)
    # Out of range on leaving: the spin edit clamps to its maximum.
    page.replace("SpinEditN", "99")
    chromium.tab()
    page.expect("SpinEditN", "10", "n=99 clamped")
    # Konec: the window goes and the page says the program has ended.
    page.click("Button2")
    try:
        chromium.wait_for(lambda: chromium.evaluate(
            "!document.getElementById('ended').hidden"), 10, "the end")
        print("ok: Konec ends the program and the page says so", flush=True)
    except TimeoutError:
        fail("Konec: the page did not show that the program ended")


def ostrik(chromium, url, source):
    page = Page(chromium, url + "ostrik.html", source + "/ostrik/tform1.ui")
    check_window(page, chromium)
    check_icon(page, chromium, source + "/ostrik/ostrik.svg")
    fields = ["Edit_For_To_Do", "Edit_For_Downto_do", "Edit_While_Do", "Edit_Repeat_Until",
              "Edit_Rekurze"]
    for name in fields:
        page.expect(name, "6", "at start, n=3")
    for n, expected in [("10", "3628800"), ("0", "1"), ("-1", None), ("5", "120")]:
        page.replace("SpinEdit1", n)
        if expected is None:
            # n = -1: the recursion has no end case there; the other four say 1.
            for name in fields[:4]:
                page.expect(name, "1", "n=-1")
            continue
        for name in fields:
            page.expect(name, expected, "n=" + n)
    # The browser's window grows: the window stays in the middle of the page, and works there.
    viewport = (1000, 700)
    chromium.call("Emulation.setDeviceMetricsOverride", width=viewport[0], height=viewport[1],
                  deviceScaleFactor=1, mobile=False)
    page.viewport = viewport
    deadline = time.monotonic() + 10
    while True:
        chromium.pump(0.3)
        client = page.find_window()
        left, top = page.frame
        if client and abs(2 * left + page.found[0] - viewport[0]) <= 1:
            page.client = client
            break
        if time.monotonic() > deadline:
            fail("after the page grew to %dx%d the window is at %s" % (*viewport, page.frame))
            return
    check_window(page, chromium)
    page.replace("SpinEdit1", "4")
    page.expect(fields[0], "24", "n=4 after the page grew")


def touch(url, source):
    """On a phone's screen, smaller than the windows: scaled down, and worked by touch alone."""
    viewport = (360, 640)
    with browser.Browser(*viewport, touch=True) as chromium:
        chromium.call("Browser.grantPermissions", origin=url.rstrip("/"),
                      permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        page = Page(chromium, url + "velnar.html", source + "/velnar/tform1.ui", viewport,
                    touch=True)
        check_window(page, chromium)
        x, y, w, h = page.controls["SpinEditN"]
        # Five taps on n's up button, two on k's, then Variace and Výpočet.
        for _ in range(5):
            page.click("SpinEditN", dx=w - 6, dy=h / 4)
        kx, ky, kw, kh = page.controls["SpinEditK"]
        for _ in range(2):
            page.click("SpinEditK", dx=kw - 6, dy=kh / 4)
        page.click("RadioVar", dx=6)
        page.click("Button1")
        page.expect("SpinEditN", "5", "touch")
        page.expect("SpinEditK", "2", "touch")
        page.expect("EditVysl", "20", "touch: Variace of 5 and 2")


def main():
    site, source = sys.argv[1], sys.argv[2]
    server = browser.Server(site)
    try:
        with browser.Browser(800, 600) as chromium:
            chromium.call("Browser.grantPermissions", origin=server.url.rstrip("/"),
                          permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
            velnar(chromium, server.url, source)
            ostrik(chromium, server.url, source)
        touch(server.url, source)
    finally:
        server.close()
    print("%d failures" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
