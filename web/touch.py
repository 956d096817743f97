#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Both programs worked by touch alone in headless Chromium emulating phones and tablets (touch
events from Input.dispatchTouchEvent, which the browser follows with its own emulated mouse
events), in both orientations, and once with a phone's user agent: each tap acts once, as a click does; a
held spin button repeats and stops when the finger lifts. Prints the window's scale and the
sizes the spin buttons, edits and buttons get on each screen.
    touch.py SITE BUILD      (the built site, the build tree for the forms' descriptions)"""

import io
import sys
import time

from PIL import Image, ImageChops

import blackbox
import browser

PHONE = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
         "Chrome/126.0.0.0 Mobile Safari/537.36")
SCREENS = [("phone, portrait", 360, 640), ("phone, landscape", 640, 360),
           ("tablet, portrait", 768, 1024), ("tablet, landscape", 1024, 768)]
# A held button repeats 400 ms after the press and then every 100 ms: held this long, it has
# stepped 8 times; far fewer is no repeat, far more is two repeats at once.
HOLD_SECONDS = 1.05
HOLD_STEPS = range(5, 10)


def tap_sizes(page):
    """The CSS pixel size of the controls a finger aims at. A spin button is placed as the spin
    edit places it, inside a frame of 2."""
    _, _, w, h = page.controls["SpinEditN"]
    inner = h - 4
    button = min(max(inner * 3 // 4, 11), 17)
    s = page.scale
    return "spin button %.1fx%.1f, spin edit %.1fx%.1f, radio button %.1fx%.1f, " \
        "button %.1fx%.1f" % (button * s, inner // 2 * s, w * s, h * s,
                              *(v * s for v in page.controls["RadioVar"][2:]),
                              *(v * s for v in page.controls["Button1"][2:]))


def up(page, name):
    _, _, w, h = page.controls[name]
    return dict(dx=w - 6, dy=h / 4)


def down(page, name):
    _, _, w, h = page.controls[name]
    return dict(dx=w - 6, dy=3 * h / 4)


def hold(chromium, page, name, seconds):
    x, y = page.point(name, **up(page, name))
    chromium.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        chromium.pump(deadline - time.monotonic())
    chromium.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def velnar(chromium, url, build, screen, viewport):
    page = blackbox.Page(chromium, url + "velnar.html", build + "/programs/velnar.form", viewport,
                         touch=True)
    blackbox.check_window(page, chromium)
    print("ok: %s: velnar at scale %.3f: %s" % (screen, page.scale, tap_sizes(page)), flush=True)
    # Each tap steps once: three up and one down is 2 (from 0), five up is 5.
    for _ in range(3):
        page.click("SpinEditK", **up(page, "SpinEditK"))
    page.click("SpinEditK", **down(page, "SpinEditK"))
    for _ in range(5):
        page.click("SpinEditN", **up(page, "SpinEditN"))
    page.expect("SpinEditK", "2", screen + ": taps on k's buttons")
    page.expect("SpinEditN", "5", screen + ": taps on n's buttons")
    # Each radio button chooses once it is tapped: Variace, then Kombinace.
    for radio, result in (("RadioVar", "20"), ("RadioKomb", "10")):
        page.click(radio, dx=6)
        page.click("Button1")
        page.expect("EditVysl", result, "%s: %s and Výpočet tapped" % (screen, radio))
    # A tapped field takes the focus and the caret as a click does: a digit typed after tapping
    # into the start of k's text goes before it; a tap taken for two clicks would have
    # selected the text, and the digit would replace it.
    page.click("SpinEditK", dx=3)
    chromium.type_text("1")
    chromium.tab()
    page.expect("SpinEditK", "10", screen + ": 1 typed at the start of k's 2, after a tap there")
    page.replace("SpinEditN", "0")
    chromium.tab()
    hold(chromium, page, "SpinEditN", HOLD_SECONDS)
    steps = int(page.read("SpinEditN") or -1)
    if steps not in HOLD_STEPS:
        blackbox.fail("%s: n's up button held %.2f s stepped %d times, not %d to %d" % (
            screen, HOLD_SECONDS, steps, HOLD_STEPS.start, HOLD_STEPS.stop - 1))
    else:
        print("ok: %s: n's up button held %.2f s stepped %d times" % (
            screen, HOLD_SECONDS, steps), flush=True)
    # Once the finger is up the button stops: n is the same a while later.
    chromium.pump(0.5)
    page.expect("SpinEditN", str(steps), screen + ": no step once the finger is up")
    page.click("Button2")
    try:
        chromium.wait_for(lambda: chromium.evaluate(
            "!document.getElementById('ended').hidden"), 10, "the end")
        print("ok: %s: Konec tapped ends the program" % screen, flush=True)
    except TimeoutError:
        blackbox.fail("%s: Konec tapped: the page did not show that the program ended" % screen)


def ostrik(chromium, url, build, screen, viewport):
    page = blackbox.Page(chromium, url + "ostrik.html", build + "/programs/ostrik.form", viewport,
                         touch=True)
    blackbox.check_window(page, chromium)
    # From 3: two taps down and one up is 2, and every field follows.
    for step in (down, down, up):
        page.click("SpinEdit1", **step(page, "SpinEdit1"))
    page.expect("SpinEdit1", "2", screen + ": taps on the spin buttons")
    page.expect("Edit_Rekurze", "2", screen + ": 2! after the taps")
    # The device turns: the window, whole at its scale, moves to the middle of the new viewport
    # and takes taps there.
    turned = tuple(reversed(viewport))
    portrait = turned[0] < turned[1]
    chromium.call("Emulation.setDeviceMetricsOverride", width=turned[0], height=turned[1],
                  deviceScaleFactor=1, mobile=True, screenOrientation={
                      "type": "portraitPrimary" if portrait else "landscapePrimary",
                      "angle": 0 if portrait else 90})
    page.viewport = turned
    deadline = time.monotonic() + 10
    while True:
        chromium.pump(0.3)
        client = page.find_window()
        if client and abs(2 * page.frame[0] + page.found[0] - turned[0]) <= 2:
            page.client = client
            break
        if time.monotonic() > deadline:
            blackbox.fail("%s turned to %dx%d: the window is at %s, %s" % (
                screen, *turned, page.frame, page.found))
            return
    blackbox.check_window(page, chromium)
    page.click("SpinEdit1", **up(page, "SpinEdit1"))
    page.expect("Edit_Rekurze", "6", screen + ": turned, 3! after a tap")


def phone_agent(url, build):
    """With a phone's user agent the toolkit takes the device for one with an on-screen keyboard
    and reads keys through an input element of its own, which the clipboard reading above does
    not go through; what a tap does is seen on the screen: Výpočet fills Výsledek, Konec ends."""
    with browser.Browser(360, 640, touch=True) as chromium:
        chromium.call("Emulation.setUserAgentOverride", userAgent=PHONE)
        page = blackbox.Page(chromium, url + "velnar.html", build + "/programs/velnar.form",
                             (360, 640), touch=True)
        x, y, w, h = page.controls["EditVysl"]
        s, (cx, cy) = page.scale, page.client

        def result():
            image = Image.open(io.BytesIO(chromium.screenshot())).convert("RGB")
            return image.crop((round(cx + (x + 3) * s), round(cy + (y + 3) * s),
                               round(cx + (x + w - 3) * s), round(cy + (y + h - 3) * s)))

        empty = result()
        page.click("Button1")
        chromium.pump(0.3)
        if ImageChops.difference(empty, result()).getbbox() is None:
            blackbox.fail("phone's user agent: Výpočet tapped, Výsledek stays empty")
        else:
            print("ok: phone's user agent: Výpočet tapped fills Výsledek", flush=True)
        page.click("Button2")
        try:
            chromium.wait_for(lambda: chromium.evaluate(
                "!document.getElementById('ended').hidden"), 10, "the end")
            print("ok: phone's user agent: Konec tapped ends the program", flush=True)
        except TimeoutError:
            blackbox.fail("phone's user agent: Konec tapped: the program did not end")


def main():
    site, build = sys.argv[1], sys.argv[2]
    server = browser.Server(site)
    try:
        phone_agent(server.url, build)
        for screen, width, height in SCREENS:
            with browser.Browser(width, height, touch=True) as chromium:
                chromium.call("Browser.grantPermissions", origin=server.url.rstrip("/"),
                              permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
                velnar(chromium, server.url, build, screen, (width, height))
                ostrik(chromium, server.url, build, screen, (width, height))
    finally:
        server.close()
    print("%d failures" % blackbox.failures)
    return 1 if blackbox.failures else 0


if __name__ == "__main__":
    sys.exit(main())
