#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What the spin edits of both pages take on each path text comes by in a browser: the key
events of a hardware keyboard, on a desktop's page and on touch screens, and the input events
with no key of an on-screen keyboard (as Chromium's Input.insertText sends them, a character at
a time; its Backspace as an input event that deletes); and which on-screen keyboard a tapped
field asks for. On an Android phone the toolkit's hidden element takes the on-screen keyboard;
on any other touch screen (a Chromebook, a Linux tablet) the page's canvas does. Each field must
show only what its keys could type.
    keyboard.py SITE BUILD      (the built site, the build tree for the forms' descriptions)"""

import sys
import time

import blackbox
import browser

# A phone as the toolkit's web platform recognises one.
PHONE_AGENT = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
               "Chrome/120.0.0.0 Mobile Safari/537.36")

# What is typed into an emptied n, and what n shows then. No two rows in a row show the same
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
]


class Page(blackbox.Page):
    """A page whose field is read with the toolkit's canvas focused for each key: on Android a
    tap, and every key released in a field, focus the toolkit's hidden element, whose keys the
    toolkit takes as text, shortcuts included, and whose copy the page never sees."""

    def read(self, name):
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


def type_cases(page, chromium, path, send):
    for typed, shown in CASES:
        clear(page, chromium, "SpinEditN")
        for char in typed:
            send(char)
        page.expect("SpinEditN", shown, "%s: %r typed into n" % (path, typed))
    # k takes a 4 and not the q after it.
    clear(page, chromium, "SpinEditK")
    for char in "4q":
        send(char)
    page.expect("SpinEditK", "4", "%s: '4q' typed into k" % path)


def expect_keyboard(page, chromium, name, element, mode, what, **where):
    """After a tap on the control (into a spin edit's text unless told where), the page's focused
    element is the element named, and asks for the keyboard named (none: no keyboard)."""
    if not where and name.startswith("SpinEdit"):
        where = dict(dx=8)
    page.click(name, **where)
    found = chromium.evaluate(
        "document.activeElement.tagName + ' ' + document.activeElement.inputMode")
    if found == "%s %s" % (element, mode):
        print("ok: %s: the tapped %s asks for the %s keyboard" % (what, name, mode), flush=True)
    else:
        blackbox.fail("%s: the tapped %s has the focus in '%s', expected '%s %s'"
                      % (what, name, found, element, mode))


def delete_backward(chromium):
    """An on-screen keyboard's Backspace: a key of no identity, then an input event that
    deletes, into the focused element."""
    chromium.call("Input.dispatchKeyEvent", type="rawKeyDown", key="Unidentified",
                  windowsVirtualKeyCode=229)
    chromium.evaluate("document.activeElement.dispatchEvent(new InputEvent('beforeinput', "
                      "{inputType: 'deleteContentBackward', bubbles: true, cancelable: true}))")
    chromium.call("Input.dispatchKeyEvent", type="keyUp", key="Unidentified",
                  windowsVirtualKeyCode=229)


def desktop(url, build):
    with browser.Browser(800, 600) as chromium:
        chromium.call("Browser.grantPermissions", origin=url.rstrip("/"),
                      permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        page = Page(chromium, url + "velnar.html", build + "/programs/velnar.form")
        type_cases(page, chromium, "desktop, keys", chromium.type_key)


def phone(url, build):
    viewport = (360, 640)
    with browser.Browser(*viewport, touch=True) as chromium:
        chromium.call("Emulation.setUserAgentOverride", userAgent=PHONE_AGENT,
                      platform="Linux armv8l")
        chromium.call("Browser.grantPermissions", origin=url.rstrip("/"),
                      permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        page = Page(chromium, url + "velnar.html", build + "/programs/velnar.form",
                             viewport, touch=True)
        expect_keyboard(page, chromium, "SpinEditN", "INPUT", "numeric", "velnar, n in 0..10")
        type_cases(page, chromium, "phone, on-screen keyboard", chromium.insert_text)
        type_cases(page, chromium, "phone, keys", chromium.type_key)

        page = Page(chromium, url + "ostrik.html", build + "/programs/ostrik.form",
                             viewport, touch=True)
        expect_keyboard(page, chromium, "SpinEdit1", "INPUT", "text", "ostrik, n in -1..10")
        clear(page, chromium, "SpinEdit1")
        for char in "-x1":
            chromium.insert_text(char)
        page.expect("SpinEdit1", "-1", "phone, on-screen keyboard: '-x1' typed into n")


def touch_screen(url, build):
    """A touch screen that is no Android phone: the toolkit's canvas takes the keyboard."""
    viewport = (768, 1024)
    with browser.Browser(*viewport, touch=True) as chromium:
        chromium.call("Browser.grantPermissions", origin=url.rstrip("/"),
                      permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        page = Page(chromium, url + "velnar.html", build + "/programs/velnar.form",
                             viewport, touch=True)
        what = "touch screen"
        expect_keyboard(page, chromium, "SpinEditN", "INPUT", "numeric", what + ", velnar's n")
        expect_keyboard(page, chromium, "Button1", "CANVAS", "none", what + ", Výpočet")
        _, _, w, h = page.controls["SpinEditK"]
        expect_keyboard(page, chromium, "SpinEditK", "CANVAS", "none", what + ", k's up button",
                        dx=w - 6, dy=h / 4)
        type_cases(page, chromium, what + ", on-screen keyboard", chromium.insert_text)
        type_cases(page, chromium, what + ", keys", chromium.type_key)
        # Its Backspace deletes once: 10 and a Backspace at the end is 1.
        clear(page, chromium, "SpinEditN")
        chromium.insert_text("10")
        delete_backward(chromium)
        page.expect("SpinEditN", "1", what + ", on-screen keyboard: '10' and Backspace")

        page = Page(chromium, url + "ostrik.html", build + "/programs/ostrik.form",
                             viewport, touch=True)
        expect_keyboard(page, chromium, "SpinEdit1", "INPUT", "text", what + ", ostrik's n")
        clear(page, chromium, "SpinEdit1")
        for char in "-x1":
            chromium.insert_text(char)
        page.expect("SpinEdit1", "-1", what + ", on-screen keyboard: '-x1' typed into n")
        page.expect("Edit_For_To_Do", "1", what + ", on-screen keyboard: n=-1")


def main():
    site, build = sys.argv[1], sys.argv[2]
    server = browser.Server(site)
    try:
        desktop(server.url, build)
        phone(server.url, build)
        touch_screen(server.url, build)
    finally:
        server.close()
    print("%d failures" % blackbox.failures)
    return 1 if blackbox.failures else 0


if __name__ == "__main__":
    sys.exit(main())
