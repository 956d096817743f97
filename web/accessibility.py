#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What a screen reader gets from each program's page in headless Chromium: the page's
accessibility tree (Accessibility.getFullAXTree) is printed, and each field that the form names
for assistive technology must be in it, under that name, with the text the field shows (read
through the clipboard), as started and after input.
    accessibility.py SITE BUILD      (the built site, the build tree with programs.txt and the forms)"""

import sys
import xml.etree.ElementTree as ElementTree

import blackbox
import browser

# The steps of a scenario that act on the window.
ACTIONS = ("type", "click", "up", "key")


def first_input(steps):
    """The scenario's first input: from its first step that acts up to the first that looks."""
    start = next((i for i, (step, _, _) in enumerate(steps) if step in ACTIONS), len(steps))
    end = next((i for i in range(start, len(steps)) if steps[i][0] not in ACTIONS), len(steps))
    return steps[start:end]


def named_fields(ui):
    """{control: accessible name} of a form description."""
    names = {}
    for widget in ElementTree.parse(ui).getroot().iter("widget"):
        for prop in widget.findall("property"):
            if prop.get("name") == "accessibleName":
                names[widget.get("name")] = prop.find("string").text
    return names


def tree(chromium):
    nodes = chromium.call("Accessibility.getFullAXTree")["nodes"]
    return [(n.get("role", {}).get("value"), n.get("name", {}).get("value"),
             n.get("value", {}).get("value")) for n in nodes if not n.get("ignored")]


def check(chromium, page, fields, what):
    """Each named field is in the tree once, with the text the field shows; as a black-box read,
    a field is read again a few times before a difference counts (a read may come before the
    click that focuses the field has been taken)."""
    for control, name in fields.items():
        for _ in range(5):
            shown = page.read(control)
            values = [v for _, n, v in tree(chromium) if n == name]
            if values == [shown]:
                break
            chromium.pump(0.1)
        if values != [shown]:
            blackbox.fail("%s: the screen reader's '%s' is %s, the field shows '%s'" % (
                what, name, values or "missing", shown))
        else:
            print("ok: %s: '%s' = '%s'" % (what, name, shown), flush=True)
    return tree(chromium)


def main():
    site, build = sys.argv[1], sys.argv[2]
    server = browser.Server(site)
    try:
        with browser.Browser(800, 600) as chromium:
            chromium.call("Browser.grantPermissions", origin=server.url.rstrip("/"),
                          permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
            chromium.call("Accessibility.enable")
            for program, source_dir in blackbox.programs(build):
                page = blackbox.Page(chromium, server.url + program + ".html",
                                     "%s/programs/%s.form" % (build, program))
                fields = named_fields(source_dir + "/tform1.ui")
                nodes = check(chromium, page, fields, program + " as started")
                print("%s: the screen reader gets: %s" % (program, "; ".join(
                    "%s '%s'%s" % (r, n or "", " = '%s'" % v if v is not None else "")
                    for r, n, v in nodes)), flush=True)
                steps = first_input(blackbox.scenario(source_dir + "/blackbox.txt"))
                if not steps:
                    blackbox.fail("%s: its scenario has no input" % program)
                blackbox.run_steps(page, chromium, steps, program)
                chromium.tab()
                check(chromium, page, fields, program + " after input")
    finally:
        server.close()
    print("%d failures" % blackbox.failures)
    return 1 if blackbox.failures else 0


if __name__ == "__main__":
    sys.exit(main())
