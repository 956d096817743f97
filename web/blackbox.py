#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Every program's page as a user meets it in headless Chromium: its code fetched compressed
and this build's, each window found on the screenshot at its stored size, typed into and clicked
with the browser's own mouse and key events as its folder's blackbox.txt says, its fields read
back through the clipboard (select all, copy), as on the desktop; kept in the middle when the
browser's window grows; and the first program's scenario again on a phone's screen, by touch
alone; the start page links every program.
    blackbox.py SITE BUILD      (the built site, the build tree with programs.txt and the forms)"""

import base64
import io
import math
import os
import re
import sys
import time

from PIL import Image

import browser

# The frame Qt 6.4's web platform draws: 4-pixel borders, and twice that above the client
# besides the title bar.
BORDER = 4
# How long a shot of a page still loading may take before it is asked for again.
SHOT_WHILE_LOADING_SECONDS = 15
failures = 0


def fail(message):
    global failures
    failures += 1
    print("FAIL: " + message, flush=True)


def programs(build):
    """The build's programs (programs.txt): their names and source folders."""
    with open(os.path.join(build, "programs.txt"), encoding="utf-8") as file:
        return [tuple(line.rstrip("\n").split("\t")) for line in file if line.strip()]


def form(path):
    """The caption, outer size, named controls' rectangles and client rectangle of a program's
    form, from the build's description of it (programs/NAME.form)."""
    values = {}
    with open(path, encoding="utf-8") as file:
        for line in file:
            key, _, value = line.rstrip("\n").partition("=")
            values[key] = value

    def rect(text):
        return tuple(int(v) for v in text.split())
    controls = {k[len("control."):]: rect(v) for k, v in values.items()
                if k.startswith("control.")}
    return values["caption"], rect(values["outer"])[2:], controls, rect(values["client"])


def ranges(path):
    """The spin edits of a program's form, in the form's order, each with its range (MinValue,
    MaxValue), from the build's description of it."""
    found = {}
    with open(path, encoding="utf-8") as file:
        for line in file:
            key, _, value = line.rstrip("\n").partition("=")
            if key.startswith("range."):
                found[key[len("range."):]] = tuple(int(v) for v in value.split())
    return found


def scenario(path):
    """A program's steps (blackbox.txt): (step, control, argument) each, as the file says."""
    steps = []
    with open(path, encoding="utf-8") as file:
        for line in file:
            words = line.split(None, 2)
            if not words or words[0].startswith("#"):
                continue
            steps.append((words[0], words[1] if len(words) > 1 else None,
                          words[2].strip() if len(words) > 2 else None))
    return steps


class Page:
    def __init__(self, chromium, url, ui, viewport=(800, 600), touch=False):
        self.chromium = chromium
        self.touch = touch
        self.caption, self.size, self.controls, _ = form(ui)
        self.ranges = ranges(ui)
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
                # The page's console says why (a sanitizer's report, an abort).
                raise TimeoutError("no window on %s; its console:\n%s"
                                   % (url, "\n".join(chromium.console)))
            chromium.pump(0.3)
            try:
                self.client = self.find_window(SHOT_WHILE_LOADING_SECONDS)
            except RuntimeError:
                pass  # between the old page and the new one
            except TimeoutError:
                # A shot asked for while the page loads itself again (a new build taken over
                # by its service worker) may never be answered: ask again.
                pass

    def find_window(self, timeout=60):
        """The window's client origin, once a frame of the stored size is on the screenshot."""
        image = Image.open(io.BytesIO(self.chromium.screenshot(timeout))).convert("RGB")
        background = image.getpixel((0, 0))
        width, height = image.size
        row = [x for x in range(width) if image.getpixel((x, height // 2)) != background]
        column = [y for y in range(height) if image.getpixel((width // 2, y)) != background]
        if not row or not column:
            return None
        left, top = row[0], column[0]
        found = (row[-1] - left + 1, column[-1] - top + 1)
        # Where the page draws the frame (Qt 6.8), in CSS pixels around a client of whole
        # pixels of the window's own, the outer size may be up to a scale's pixels short.
        slack = max(2, self.scale + 1)
        if any(abs(f - s * self.scale) > slack for f, s in zip(found, self.size)):
            return None
        self.frame = (left, top)
        self.found = found
        # From Qt 6.5 on the page draws the frame and each window's client is a canvas of its
        # own on the page, unscaled; Qt 6.4 draws the frame, scaled, into the one canvas: its
        # borders, and below the blue title bar another border, then the client.
        canvases = self.chromium.evaluate("""[...(document.querySelector('#qt-shadow-container')
            ?.shadowRoot?.querySelectorAll('canvas.qt-window-content') ?? [])].map(canvas => {
                const box = canvas.getBoundingClientRect();
                return [box.left, box.top, box.width, box.height];
            })""")
        for x, y, w, h in canvases:
            if left <= x and x + w <= left + found[0] and top <= y and y + h <= top + found[1]:
                self.client_size = (round(w), round(h))
                return (round(x), round(y))
        border = round(BORDER * self.scale)
        # The title bar ends where the window's own colour begins, below the upper border: in
        # a column clear of the icon and the caption at its left and the buttons at its right.
        x = left + found[0] * 4 // 5
        title = image.getpixel((x, top + border + 1))
        y = top + border
        while image.getpixel((x, y)) == title:
            y += 1
        self.client_size = (found[0] - 2 * border, top + found[1] - border - (y + border))
        return (left + border, y + border)

    def point(self, name, dx=None, dy=None):
        x, y, w, h = self.controls[name]
        return (self.client[0] + (x + (w / 2 if dx is None else dx)) * self.scale,
                self.client[1] + (y + (h / 2 if dy is None else dy)) * self.scale)

    def click(self, name, dx=None, dy=None):
        # On a touch screen, the finger is the pointer.
        press = self.chromium.tap if self.touch else self.chromium.click
        press(*self.point(name, dx, dy))

    def up(self, name):
        """The spin edit's up button, at the right in the upper half."""
        _, _, w, h = self.controls[name]
        self.click(name, dx=w - 6, dy=h / 4)

    def down(self, name):
        """The spin edit's down button, at the right in the lower half."""
        _, _, w, h = self.controls[name]
        self.click(name, dx=w - 6, dy=3 * h / 4)

    def replace(self, name, text):
        # Into the edit's text, clear of a spin edit's buttons at its right.
        self.click(name, dx=8)
        self.chromium.select_all_and_delete()
        self.chromium.type_text(text)

    def read(self, name):
        # The click first: the clipboard takes a write only from a focused page, and a page
        # whose viewport was just changed is not focused until it is clicked.
        self.click(name, dx=8)
        self.chromium.evaluate("navigator.clipboard.writeText('<none>')")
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


def centring_slack(scale):
    """How far a centred window's two margins may differ, in CSS pixels. Unscaled, by a pixel.
    Scaled, the toolkit places the window on whole device-independent pixels of a screen of
    whole ones, each scale CSS pixels: the margins differ by less than two of them, and the
    window's edges found on the screenshot round to a pixel besides."""
    return 1 if scale == 1 else max(2, math.ceil(2 * scale) + 1)


def check_window(page, chromium):
    title = chromium.evaluate("document.title")
    if title != page.caption:
        fail("the page's title is '%s', expected '%s'" % (title, page.caption))
    left, top = page.frame
    slack = centring_slack(page.scale)
    if (abs(2 * left + page.found[0] - page.viewport[0]) > slack
            or abs(2 * top + page.found[1] - page.viewport[1]) > slack):
        fail("the window at %s is not centred" % (page.frame,))
    print("ok: '%s' of stored size %dx%d shown %dx%d, centred in %dx%d" % (
        title, *page.size, *page.found, *page.viewport), flush=True)


def run_steps(page, chromium, steps, what):
    """A program's scenario on its page; a page cannot be closed from the keyboard."""
    for step, control, argument in steps:
        if step == "type":
            page.replace(control, argument)
        elif step == "click":
            page.click(control, dx=None if argument is None else int(argument))
        elif step == "up":
            page.up(control)
        elif step == "key":
            if control != "Tab":
                fail("%s: no key %s on a page" % (what, control))
            chromium.tab()
        elif step == "expect":
            page.expect(control, argument, what)
        elif step == "ended":
            # The window goes and the page says the program has ended.
            try:
                chromium.wait_for(lambda: chromium.evaluate(
                    "!document.getElementById('ended').hidden"), 10, "the end")
                print("ok: %s ends and the page says so" % what, flush=True)
            except TimeoutError:
                fail("%s: the page did not show that the program ended" % what)
            return
        elif step == "close":
            return
        elif step != "shot":
            fail("%s: no step '%s'" % (what, step))


def grows(page, chromium):
    """The browser's window grows: the window stays in the middle of the page; then back."""
    original = page.viewport
    for viewport in ((1000, 700), original):
        chromium.call("Emulation.setDeviceMetricsOverride", width=viewport[0],
                      height=viewport[1], deviceScaleFactor=1, mobile=False)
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
                fail("after the page became %dx%d the window is at %s" % (*viewport, page.frame))
                return
        check_window(page, chromium)


def check_download(chromium, site, name):
    """The program's code came compressed, as the browser asked, and is this build's."""
    wasm = name + ".wasm"
    responses = [e["params"] for e in chromium.events if e["method"] == "Network.responseReceived"
                 and e["params"]["response"]["url"].split("?")[0].endswith("/" + wasm)]
    if not responses:
        fail("%s: the page did not fetch %s" % (name, wasm))
        return
    request = responses[0]["requestId"]
    headers = {k.lower(): v for k, v in responses[0]["response"]["headers"].items()}
    encoding = headers.get("content-encoding")
    if encoding not in ("br", "gzip"):
        fail("%s: %s came %s" % (name, wasm, "as " + encoding if encoding else "uncompressed"))
        return
    chromium.wait_for(lambda: any(e["method"] in ("Network.loadingFinished", "Network.loadingFailed")
                                  and e["params"]["requestId"] == request for e in chromium.events),
                      60, wasm + " loaded")
    body = chromium.call("Network.getResponseBody", requestId=request)
    got = base64.b64decode(body["body"]) if body["base64Encoded"] else body["body"].encode()
    with open(os.path.join(site, wasm), "rb") as file:
        if got != file.read():
            fail("%s: the %s the page got (%s) is not this build's" % (name, wasm, encoding))
            return
    print("ok: %s came %s and is this build's" % (wasm, encoding))


def program(chromium, site, url, build, name, source_dir):
    # The page's requests are recorded, with room for each program's code.
    chromium.call("Network.enable", maxTotalBufferSize=64 << 20, maxResourceBufferSize=32 << 20)
    page = Page(chromium, url + name + ".html", os.path.join(build, "programs", name + ".form"))
    check_download(chromium, site, name)
    check_window(page, chromium)
    check_icon(page, chromium, os.path.join(source_dir, name + ".svg"))
    grows(page, chromium)
    run_steps(page, chromium, scenario(os.path.join(source_dir, "blackbox.txt")), name)


def console_errors(chromium):
    return [line for line in chromium.console
            if line.startswith("exception: ") or "Error" in line or "Aborted" in line
            or "Sanitizer" in line]


def end_by_mouse(url, build, name, source_dir):
    """The scenario's end button clicked with the mouse, with no key pressed on the page before:
    the program ends from inside the button's own click. Once on a fresh page, once after the
    scenario's clicks alone (its spin buttons, buttons and fields, clicked, never typed into);
    each on a page freshly loaded in a browser of its own."""
    steps = scenario(os.path.join(source_dir, "blackbox.txt"))
    ends = [steps[i][1] for i in range(len(steps) - 1)
            if steps[i][0] == "click" and steps[i + 1][0] == "ended"]
    if not ends:
        return
    button = ends[0]
    mouse_only = []
    for step, control, argument in steps:
        if step == "up" or (step == "click" and control != button):
            mouse_only.append((step, control, argument))
        elif step == "type":
            mouse_only.append(("click", control, "8"))
    cases = [("on a fresh page", []), ("after using only the mouse", mouse_only)]
    for what, clicks in cases:
        what = "%s: %s by mouse %s" % (name, button, what)
        with browser.Browser(800, 600) as chromium:
            page = Page(chromium, url + name + ".html",
                        os.path.join(build, "programs", name + ".form"))

            def click(control, dx=None, dy=None):
                # As a mouse does: it moves onto the control before it presses.
                chromium.move(*page.point(control, dx, dy))
                page.click(control, dx, dy)

            for step, control, argument in clicks:
                if step == "up":
                    _, _, w, h = page.controls[control]
                    click(control, dx=w - 6, dy=h / 4)
                else:
                    click(control, dx=None if argument is None else int(argument))
            click(button)
            try:
                chromium.wait_for(lambda: chromium.evaluate(
                    "!document.getElementById('ended').hidden"), 10, "the end")
            except TimeoutError:
                fail("%s: the page did not show that the program ended" % what)
            settle = time.monotonic() + 1
            while time.monotonic() < settle:
                chromium.pump(0.1)
            if page.find_window() is not None:
                fail("%s: the window is still on the page" % what)
            errors = console_errors(chromium)
            if errors:
                fail("%s: the console says: %s" % (what, "\n".join(errors)))
            else:
                print("ok: %s ends the program cleanly" % what, flush=True)


def touch(url, build, name, source_dir):
    """On a phone's screen, smaller than the windows: scaled down, and worked by touch alone."""
    viewport = (360, 640)
    with browser.Browser(*viewport, touch=True) as chromium:
        chromium.call("Browser.grantPermissions", origin=url.rstrip("/"),
                      permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        page = Page(chromium, url + name + ".html",
                    os.path.join(build, "programs", name + ".form"), viewport, touch=True)
        check_window(page, chromium)
        run_steps(page, chromium, scenario(os.path.join(source_dir, "blackbox.txt")),
                  name + " by touch")


def start_page(url, build, listed):
    """The site's start page links every program's page, named by its window's caption, and
    nothing else; the last link's address opens its program's window."""
    with browser.Browser(800, 600) as chromium:
        chromium.navigate(url)
        links = None
        deadline = time.monotonic() + 30
        while not links and time.monotonic() < deadline:
            chromium.pump(0.2)
            try:
                # Read only once the page is whole: a busy machine shows it half parsed.
                links = chromium.evaluate(
                    "document.readyState != 'complete' ? null : "
                    "[...document.querySelectorAll('main a')].map(a => [a.getAttribute('href'), "
                    "(a.querySelector('strong') || {}).textContent])")
            except RuntimeError:
                pass  # before the page is there
        links = [tuple(link) for link in links or []]
        expected = [(name + ".html", form(os.path.join(build, "programs", name + ".form"))[0])
                    for name, _ in listed]
        if links != expected:
            fail("the start page links %s, expected %s" % (links, expected))
            return
        print("ok: the start page links %s" % ", ".join(
            "%s as '%s'" % link for link in links), flush=True)
        name = listed[-1][0]
        address = chromium.evaluate("document.querySelector('main a:last-of-type').href")
        try:
            Page(chromium, address, os.path.join(build, "programs", name + ".form"))
            print("ok: the start page's link opens %s's window" % name, flush=True)
        except TimeoutError:
            fail("the start page's link to %s.html shows no window of its size" % name)


def main():
    site, build = sys.argv[1], sys.argv[2]
    server = browser.Server(site)
    listed = programs(build)
    if not listed:
        fail("no programs in %s/programs.txt" % build)
    try:
        if listed:
            start_page(server.url, build, listed)
        for name, source_dir in listed:
            # A browser of its own for each program: the one before may have ended on its page.
            with browser.Browser(800, 600) as chromium:
                chromium.call("Browser.grantPermissions", origin=server.url.rstrip("/"),
                              permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
                program(chromium, site, server.url, build, name, source_dir)
        if listed:
            touch(server.url, build, *listed[0])
        for name, source_dir in listed:
            end_by_mouse(server.url, build, name, source_dir)
    finally:
        server.close()
    print("%d failures" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
