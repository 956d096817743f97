#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Every program of the build worked by touch alone in headless Chromium emulating phones and
tablets (touch events from Input.dispatchTouchEvent, which the browser follows with its own
emulated mouse events), in both orientations, and once with a phone's user agent: each tap acts
once, as a click does (every spin edit's buttons, then the program's scenario, blackbox.txt, by
touch); a tap into a field puts the caret there; a held spin button repeats and stops when the
finger lifts; the window follows the device as it turns. Prints the window's scale and the sizes
the spin buttons and the scenario's controls get on each screen.
    touch.py SITE BUILD      (the built site, the build tree with programs.txt and the forms)"""

import io
import os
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
# A press this soon after the one before, near it, is the second of a double click (the
# toolkit's interval, 400 ms, with room): a tap meant alone comes later.
DOUBLE_TAP_SECONDS = 0.6


def form(build, name):
    return os.path.join(build, "programs", name + ".form")


def tapped(steps):
    """The controls the scenario taps or steps, in its order, each once."""
    names = []
    for step, control, _ in steps:
        if step in ("click", "up", "type") and control not in names:
            names.append(control)
    return names


def tap_sizes(page, steps):
    """The CSS pixel size of the controls a finger aims at. A spin button is placed as the spin
    edit places it, inside a frame of 2."""
    s = page.scale
    sizes = []
    for name in page.ranges:
        h = page.controls[name][3]
        inner = h - 4
        button = min(max(inner * 3 // 4, 11), 17)
        sizes.append("%s's spin button %.1fx%.1f" % (name, button * s, inner // 2 * s))
    for name in tapped(steps):
        sizes.append("%s %.1fx%.1f" % (name, *(v * s for v in page.controls[name][2:])))
    return ", ".join(sizes)


def wait(chromium, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        chromium.pump(deadline - time.monotonic())


def hold(chromium, page, name, seconds):
    _, _, w, h = page.controls[name]
    x, y = page.point(name, dx=w - 6, dy=h / 4)
    chromium.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    wait(chromium, seconds)
    chromium.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def orient(chromium, viewport):
    """The emulated device held so that its screen is the viewport."""
    portrait = viewport[0] < viewport[1]
    chromium.call("Emulation.setDeviceMetricsOverride", width=viewport[0], height=viewport[1],
                  deviceScaleFactor=1, mobile=True, screenOrientation={
                      "type": "portraitPrimary" if portrait else "landscapePrimary",
                      "angle": 0 if portrait else 90})


def spin_edit(chromium, page, screen, name, low, high):
    """From the lowest value, three taps up and one down step twice; a digit typed after a tap
    at the start of the text goes before it (a tap taken for two clicks would have selected the
    text, and the digit would replace it). That tap comes after the double-click interval: the
    read before it taps the field a few pixels away, and a finger that taps twice so soon there
    double-taps."""
    page.replace(name, str(low))
    chromium.tab()
    for step in (page.up, page.up, page.up, page.down):
        step(name)
    value = min(low + 2, high)
    page.expect(name, str(value), "%s: taps on %s's buttons" % (screen, name))
    if value >= 0:
        wait(chromium, DOUBLE_TAP_SECONDS)
        page.click(name, dx=3)
        chromium.type_text("1")
        chromium.tab()
        typed = min(max(int("1" + str(value)), low), high)
        page.expect(name, str(typed), "%s: 1 typed at the start of %s's %d, after a tap there"
                    % (screen, name, value))


def held(chromium, page, screen, name, low, high):
    """Held, the up button repeats as long as the finger stays, and stops when it lifts."""
    if high - low < HOLD_STEPS.stop - 1:
        print("ok: %s: %s's range %d to %d is too short to hold its button" % (
            screen, name, low, high), flush=True)
        return
    page.replace(name, str(low))
    chromium.tab()
    hold(chromium, page, name, HOLD_SECONDS)
    text = page.read(name)
    steps = int(text) - low if text.lstrip("-").isdigit() else -1
    if steps not in HOLD_STEPS:
        blackbox.fail("%s: %s's up button held %.2f s stepped %d times, not %d to %d" % (
            screen, name, HOLD_SECONDS, steps, HOLD_STEPS.start, HOLD_STEPS.stop - 1))
        return
    print("ok: %s: %s's up button held %.2f s stepped %d times" % (
        screen, name, HOLD_SECONDS, steps), flush=True)
    # Once the finger is up the button stops: the value is the same a while later.
    chromium.pump(0.5)
    page.expect(name, text, screen + ": no step once the finger is up")


def turned(chromium, page, screen, viewport):
    """The device turns: the window, whole at its scale, moves to the middle of the new viewport
    and takes taps there."""
    turn = tuple(reversed(viewport))
    orient(chromium, turn)
    page.viewport = turn
    deadline = time.monotonic() + 10
    while True:
        chromium.pump(0.3)
        client = page.find_window()
        if client and abs(2 * page.frame[0] + page.found[0] - turn[0]) <= \
                blackbox.centring_slack(page.scale):
            page.client = client
            break
        if time.monotonic() > deadline:
            blackbox.fail("%s turned to %dx%d: the window is at %s, %s" % (
                screen, *turn, page.frame, page.found))
            return
    blackbox.check_window(page, chromium)
    if page.ranges:
        name, (low, high) = next(iter(page.ranges.items()))
        page.replace(name, str(low))
        chromium.tab()
        page.up(name)
        page.expect(name, str(low + 1), screen + ": turned, a tap on %s's up button" % name)


def program(chromium, url, build, name, source_dir, screen, viewport):
    steps = blackbox.scenario(os.path.join(source_dir, "blackbox.txt"))
    orient(chromium, viewport)
    page = blackbox.Page(chromium, url + name + ".html", form(build, name), viewport, touch=True)
    blackbox.check_window(page, chromium)
    print("ok: %s: %s at scale %.3f: %s" % (screen, name, page.scale, tap_sizes(page, steps)),
          flush=True)
    for index, (spin, (low, high)) in enumerate(page.ranges.items()):
        spin_edit(chromium, page, screen, spin, low, high)
        if index == 0:
            held(chromium, page, screen, spin, low, high)
    turned(chromium, page, screen, viewport)
    # The scenario afresh, every step of it by touch.
    orient(chromium, viewport)
    page = blackbox.Page(chromium, url + name + ".html", form(build, name), viewport, touch=True)
    blackbox.run_steps(page, chromium, steps, "%s: %s by touch" % (screen, name))


def phone_agent(url, build, name, source_dir):
    """With a phone's user agent the toolkit takes the device for one with an on-screen keyboard
    and reads keys through an input element of its own, which the clipboard reading above does
    not go through; what a tap does is seen on the screen: the scenario's taps (its spin buttons,
    buttons and fields, never typed into) change a field it reads; its end button ends."""
    steps = blackbox.scenario(os.path.join(source_dir, "blackbox.txt"))
    ends = [steps[i][1] for i in range(len(steps) - 1)
            if steps[i][0] == "click" and steps[i + 1][0] == "ended"]
    taps = [(step, control, argument) for step, control, argument in steps
            if step == "up" or (step == "click" and control not in ends)]
    read = [control for step, control, _ in steps if step == "expect"]
    what = "phone's user agent: %s" % name
    with browser.Browser(360, 640, touch=True) as chromium:
        chromium.call("Emulation.setUserAgentOverride", userAgent=PHONE)
        page = blackbox.Page(chromium, url + name + ".html", form(build, name), (360, 640),
                             touch=True)
        s, (cx, cy) = page.scale, page.client

        def fields():
            image = Image.open(io.BytesIO(chromium.screenshot())).convert("RGB")
            shown = []
            for control in read:
                x, y, w, h = page.controls[control]
                shown.append(image.crop((round(cx + (x + 3) * s), round(cy + (y + 3) * s),
                                         round(cx + (x + w - 3) * s), round(cy + (y + h - 3) * s))))
            return shown

        if taps and read:
            before = fields()
            for step, control, argument in taps:
                if step == "up":
                    page.up(control)
                else:
                    page.click(control, dx=None if argument is None else int(argument))
            chromium.pump(0.3)
            if all(ImageChops.difference(a, b).getbbox() is None
                   for a, b in zip(before, fields())):
                blackbox.fail("%s: %d taps, and no field the scenario reads changed" % (
                    what, len(taps)))
            else:
                print("ok: %s: %d taps change what its fields show" % (what, len(taps)),
                      flush=True)
        else:
            print("ok: %s: its scenario taps no control but its end button" % what, flush=True)
        for button in ends[:1]:
            page.click(button)
            try:
                chromium.wait_for(lambda: chromium.evaluate(
                    "!document.getElementById('ended').hidden"), 10, "the end")
                print("ok: %s: %s tapped ends the program" % (what, button), flush=True)
            except TimeoutError:
                blackbox.fail("%s: %s tapped: the program did not end" % (what, button))


def main():
    site, build = sys.argv[1], sys.argv[2]
    server = browser.Server(site)
    listed = blackbox.programs(build)
    if not listed:
        blackbox.fail("no programs in %s/programs.txt" % build)
    try:
        for name, source_dir in listed:
            phone_agent(server.url, build, name, source_dir)
        for screen, width, height in SCREENS:
            with browser.Browser(width, height, touch=True) as chromium:
                chromium.call("Browser.grantPermissions", origin=server.url.rstrip("/"),
                              permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
                for name, source_dir in listed:
                    program(chromium, server.url, build, name, source_dir, screen,
                            (width, height))
    finally:
        server.close()
    print("%d failures" % blackbox.failures)
    return 1 if blackbox.failures else 0


if __name__ == "__main__":
    sys.exit(main())
