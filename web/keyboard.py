#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What the spin edits of both pages take on each path text comes by in a browser: the key
events of a hardware keyboard, on a desktop's page and a phone's, and the input events with no
key of a phone's on-screen keyboard (as Chromium's Input.insertText sends them, a character at
a time); and which on-screen keyboard a tapped field asks for. Each field must show only what
its keys could type.
    keyboard.py SITE BUILD      (the built site, the build tree for the forms' descriptions)"""

import sys

import blackbox
import browser

# A phone as the toolkit's web platform recognises one.
PHONE_AGENT = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
               "Chrome/120.0.0.0 Mobile Safari/537.36")

# What is typed into an emptied n, and what n shows then.
CASES = [
    ("12", "12"),
    ("x", ""),
    ("a1", "1"),
    (" ", ""),
    ("-", "-"),
    ("+3", "+3"),
    ("1 2", "12"),
    ("xa?/ 12", "12"),
    ("\u00e9" + "5", "5"),
]


def type_cases(page, chromium, path, send):
    for typed, shown in CASES:
        page.click("SpinEditN", dx=8)
        chromium.select_all_and_delete()
        for char in typed:
            send(char)
        page.expect("SpinEditN", shown, "%s: %r typed into n" % (path, typed))
    # k, left as it starts (0), takes a 4 and not the q after it.
    page.click("SpinEditK", dx=8)
    chromium.select_all_and_delete()
    for char in "4q":
        send(char)
    page.expect("SpinEditK", "4", "%s: '4q' typed into k" % path)


def expect_keyboard(page, chromium, name, mode, what):
    page.click(name, dx=8)
    found = chromium.evaluate(
        "document.activeElement.tagName + ' ' + document.activeElement.inputMode")
    if found == "INPUT " + mode:
        print("ok: %s: the tapped %s asks for the %s keyboard" % (what, name, mode), flush=True)
    else:
        blackbox.fail("%s: the tapped %s has the focus in '%s', expected 'INPUT %s'"
                      % (what, name, found, mode))


def desktop(url, build):
    with browser.Browser(800, 600) as chromium:
        chromium.call("Browser.grantPermissions", origin=url.rstrip("/"),
                      permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        page = blackbox.Page(chromium, url + "velnar.html", build + "/programs/velnar.form")
        type_cases(page, chromium, "desktop, keys", chromium.type_key)


def phone(url, build):
    viewport = (360, 640)
    with browser.Browser(*viewport, touch=True) as chromium:
        chromium.call("Emulation.setUserAgentOverride", userAgent=PHONE_AGENT,
                      platform="Linux armv8l")
        chromium.call("Browser.grantPermissions", origin=url.rstrip("/"),
                      permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        page = blackbox.Page(chromium, url + "velnar.html", build + "/programs/velnar.form",
                             viewport, touch=True)
        expect_keyboard(page, chromium, "SpinEditN", "numeric", "velnar, n in 0..10")
        type_cases(page, chromium, "phone, on-screen keyboard", chromium.insert_text)
        type_cases(page, chromium, "phone, keys", chromium.type_key)

        page = blackbox.Page(chromium, url + "ostrik.html", build + "/programs/ostrik.form",
                             viewport, touch=True)
        expect_keyboard(page, chromium, "SpinEdit1", "text", "ostrik, n in -1..10")
        page.click("SpinEdit1", dx=8)
        chromium.select_all_and_delete()
        for char in "-x1":
            chromium.insert_text(char)
        page.expect("SpinEdit1", "-1", "phone, on-screen keyboard: '-x1' typed into n")
        page.expect("Edit_For_To_Do", "1", "phone, on-screen keyboard: n=-1")


def main():
    site, build = sys.argv[1], sys.argv[2]
    server = browser.Server(site)
    try:
        desktop(server.url, build)
        phone(server.url, build)
    finally:
        server.close()
    print("%d failures" % blackbox.failures)
    return 1 if blackbox.failures else 0


if __name__ == "__main__":
    sys.exit(main())
