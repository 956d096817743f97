#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What the spin edits of every program's page take on each path text comes by in a browser: the key
events of a hardware keyboard, on a desktop's page and on touch screens, and the input events
with no key of an on-screen keyboard (as Chromium's Input.insertText sends them, a character at
a time; its Backspace as an input event that deletes); and which on-screen keyboard a tapped
field asks for. On Qt 6.4's page, on an Android phone the toolkit's hidden element takes the
on-screen keyboard, on any other touch screen (a Chromebook, a Linux tablet) the page's own
element does, and the canvas where no field is tapped; on Qt 6.8's page the toolkit's hidden
element takes every key and all text, on every screen. Each field must show only what its keys
could type, by the cases below and by the program's scenario (blackbox.txt) typed by each path.
    keyboard.py SITE BUILD      (the built site, the build tree with programs.txt and the forms)"""

import os
import sys
import time

import blackbox
import browser

# A phone as the toolkit's web platform recognises one.
PHONE_AGENT = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
               "Chrome/120.0.0.0 Mobile Safari/537.36")

# What is typed into an emptied spin edit, and what it shows then. No two rows in a row show the same
# text, and none shows nothing: a field is read through the clipboard, which an empty field
# leaves as the last read left it.
CASES = [
    ("12", "12"),
    ("1x", "1"),
    ("-", "-"),
    ("a1", "1"),
    ("+3", "+3"),
    ("1 2", "12"),
    ("\u00e9" + "5", "5"),
    ("xa?/ 12", "12"),
    (" 4", "4"),
    ("-x1", "-1"),
]


class Page(blackbox.Page):
    """A page whose field is read with the toolkit's canvas focused for each key, on Qt 6.4's
    page: there on Android a tap, and every key released in a field, focus the toolkit's hidden
    element, whose keys the toolkit takes as text, shortcuts included, and whose copy the page
    never sees. Qt 6.8's page has no such canvas: its hidden element takes the shortcuts as
    keys, and copies, as a desktop's page does."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.own_input = not self.chromium.evaluate("!!document.querySelector('#screen canvas')")
        # The element that has the focus where no field takes text.
        self.keyboardless = "INPUT" if self.own_input else "CANVAS"

    def read(self, name):
        if self.own_input:
            return super().read(name)
        self.click(name, dx=8)
        self.chromium.evaluate("navigator.clipboard.writeText('<none>')")
        for key, code in (("a", "KeyA"), ("c", "KeyC")):
            self.chromium.evaluate("document.querySelector('#screen canvas').focus()")
            self.chromium.key(key, code, ord(key.upper()), modifiers=2)
        # There the toolkit writes the clipboard only through the clipboard's promise.
        deadline = time.monotonic() + 0.5
        while True:
            text = self.chromium.evaluate("navigator.clipboard.readText()")
            if text != "<none>" or time.monotonic() > deadline:
                return text
            self.chromium.pump(0.05)


def clear(page, chromium, name):
    """The field emptied by the keys that reach it once on every page: End and Backspaces."""
    page.click(name, dx=8)
    chromium.key("End", "End", 35)
    for _ in range(10):
        chromium.key("Backspace", "Backspace", 8)


class TypingPage(Page):
    """A page whose scenario types by one path text comes by: what a "type" step replaces is
    emptied by keys and then sent a character at a time."""

    def __init__(self, chromium, url, ui, send, *args, **kwargs):
        super().__init__(chromium, url, ui, *args, **kwargs)
        self.send = send

    def replace(self, name, text):
        clear(self, self.chromium, name)
        for char in text:
            self.send(char)


def type_cases(chromium, url, build, program, path, send, phone=False, **where):
    """The cases typed into each spin edit of a program's page, then, on a fresh page, its
    scenario (blackbox.txt) with all its typing sent by the path. On a phone only the spin edits
    are read: there a read-only field never takes the toolkit's canvas's copy."""
    name, source_dir = program
    page = TypingPage(chromium, url + name + ".html", form(build, name), send, **where)
    for spin in page.ranges:
        for typed, shown in CASES:
            page.replace(spin, typed)
            page.expect(spin, shown, "%s: %s: %r typed into %s" % (name, path, typed, spin))
    page = TypingPage(chromium, url + name + ".html", form(build, name), send, **where)
    steps = [(step, control, argument) for step, control, argument in scenario(source_dir)
             if not phone or step != "expect" or control in page.ranges]
    blackbox.run_steps(page, chromium, steps, "%s: %s" % (name, path))


def focused(chromium):
    """The page's focused element and the keyboard it asks for: "INPUT numeric", say."""
    return chromium.evaluate(
        "document.activeElement.tagName + ' ' + document.activeElement.inputMode")


def expect_keyboard(page, chromium, name, expected, what, **where):
    """After a tap on the control (into a spin edit's text unless told where), the page's focused
    element and the keyboard it asks for are as expected ("INPUT numeric", "CANVAS none": no
    keyboard), or one of a set expected."""
    if not where and name in page.ranges:
        where = dict(dx=8)
    page.click(name, **where)
    found = focused(chromium)
    allowed = {expected} if isinstance(expected, str) else expected
    if found in allowed:
        print("ok: %s: the tapped %s has the focus in '%s'" % (what, name, found), flush=True)
    else:
        blackbox.fail("%s: the tapped %s has the focus in '%s', expected '%s'"
                      % (what, name, found, "' or '".join(sorted(allowed))))


def mode(low):
    """The keyboard a spin edit's text asks for: digits alone where it cannot go below 0, and
    letters too (for the minus) where it can."""
    return "numeric" if low >= 0 else "text"


def spin_keyboards(page, chromium, what):
    """Each spin edit's text asks for the keyboard its range needs: digits alone where it cannot
    go below 0, and letters too (for the minus) where it can."""
    for spin, (low, high) in page.ranges.items():
        expect_keyboard(page, chromium, spin, "INPUT " + mode(low),
                        "%s, %s in %d..%d" % (what, spin, low, high))


def delete_backward(chromium):
    """An on-screen keyboard's Backspace: a key of no identity, then the input events that
    delete, into the focused element: the one before, which a page may cancel, and unless it
    does, the one after."""
    chromium.call("Input.dispatchKeyEvent", type="rawKeyDown", key="Unidentified",
                  windowsVirtualKeyCode=229)
    chromium.evaluate("""(() => {
        const element = document.activeElement;
        const init = {inputType: 'deleteContentBackward', bubbles: true};
        if (element.dispatchEvent(new InputEvent('beforeinput', {...init, cancelable: true})))
            element.dispatchEvent(new InputEvent('input', init));
    })()""")
    chromium.call("Input.dispatchKeyEvent", type="keyUp", key="Unidentified",
                  windowsVirtualKeyCode=229)


def form(build, name):
    return os.path.join(build, "programs", name + ".form")


def scenario(source_dir):
    return blackbox.scenario(os.path.join(source_dir, "blackbox.txt"))


def clicked(steps):
    """The controls the scenario clicks and does not type into, each once, but the one that ends
    the program."""
    ends = {steps[i][1] for i in range(len(steps) - 1)
            if steps[i][0] == "click" and steps[i + 1][0] == "ended"}
    typed = {control for step, control, _ in steps if step == "type"}
    names = []
    for step, control, argument in steps:
        if step == "click" and control not in ends | typed and control not in dict(names):
            names.append((control, argument))
    return names


def granted(chromium, url):
    chromium.call("Browser.grantPermissions", origin=url.rstrip("/"),
                  permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])


def desktop(url, build, listed):
    with browser.Browser(800, 600) as chromium:
        granted(chromium, url)
        for program in listed:
            type_cases(chromium, url, build, program, "desktop, keys", chromium.type_key)


def phone(url, build, listed):
    viewport = (360, 640)
    with browser.Browser(*viewport, touch=True) as chromium:
        chromium.call("Emulation.setUserAgentOverride", userAgent=PHONE_AGENT,
                      platform="Linux armv8l")
        granted(chromium, url)
        for name, source_dir in listed:
            page = Page(chromium, url + name + ".html", form(build, name), viewport, touch=True)
            spin_keyboards(page, chromium, "phone, " + name)
            for path, send in (("phone, on-screen keyboard", chromium.insert_text),
                               ("phone, keys", chromium.type_key)):
                type_cases(chromium, url, build, (name, source_dir), path, send, phone=True,
                           viewport=viewport, touch=True)


def touch_screen(url, build, listed):
    """A touch screen that is no Android phone: on Qt 6.4's page the page's own element takes
    the keyboard, on 6.8's the toolkit's, as on a phone."""
    viewport = (768, 1024)
    what = "touch screen"
    with browser.Browser(*viewport, touch=True) as chromium:
        granted(chromium, url)
        for name, source_dir in listed:
            page = Page(chromium, url + name + ".html", form(build, name), viewport, touch=True)
            # The spin buttons first. On Qt 6.4's page a tap on them leaves a field's text the
            # focus it has, the canvas's with no field tapped yet; on 6.8's the focus stays, or
            # goes to the spin edit, as a click's does, and asks for no other keyboard than
            # the field's.
            for spin, (low, _) in page.ranges.items():
                _, _, w, h = page.controls[spin]
                allowed = {focused(chromium), "INPUT " + mode(low)} if page.own_input \
                    else {"CANVAS none"}
                expect_keyboard(page, chromium, spin, allowed,
                                "%s, %s's up button" % (what, name), dx=w - 6, dy=h / 4)
            spin_keyboards(page, chromium, "%s, %s" % (what, name))
            # A button or a radio button tapped asks for no keyboard, also after a field.
            for control, argument in clicked(scenario(source_dir)):
                expect_keyboard(page, chromium, control, page.keyboardless + " none",
                                "%s, %s" % (what, name),
                                dx=None if argument is None else int(argument))
            # Its Backspace deletes once: the highest value and a Backspace at the end is the
            # value without its last digit.
            for spin, (_, high) in page.ranges.items():
                if len(str(high)) < 2:
                    continue
                clear(page, chromium, spin)
                chromium.insert_text(str(high))
                delete_backward(chromium)
                page.expect(spin, str(high)[:-1], "%s, %s: on-screen keyboard: '%d' and "
                            "Backspace" % (what, name, high))
            for path, send in ((what + ", on-screen keyboard", chromium.insert_text),
                               (what + ", keys", chromium.type_key)):
                type_cases(chromium, url, build, (name, source_dir), path, send,
                           viewport=viewport, touch=True)


def main():
    site, build = sys.argv[1], sys.argv[2]
    server = browser.Server(site)
    listed = blackbox.programs(build)
    if not listed:
        blackbox.fail("no programs in %s/programs.txt" % build)
    try:
        desktop(server.url, build, listed)
        phone(server.url, build, listed)
        touch_screen(server.url, build, listed)
    finally:
        server.close()
    print("%d failures" % blackbox.failures)
    return 1 if blackbox.failures else 0


if __name__ == "__main__":
    sys.exit(main())
