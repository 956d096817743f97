#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Gives a cut-down face a family name of its own, in place: the face's licence reserves the
original's name for the original. Its copyright and licence records stay as they are; its
description says what it was made from.
    rename-face.py FONT FAMILY POSTSCRIPT_NAME DESCRIPTION"""

import sys

from fontTools.ttLib import TTFont

FAMILY, SUBFAMILY, UNIQUE_ID, FULL_NAME, VERSION, POSTSCRIPT, DESCRIPTION = 1, 2, 3, 4, 5, 6, 10
TYPOGRAPHIC_FAMILY, WWS_FAMILY = 16, 21


def main():
    path, family, postscript, description = sys.argv[1:5]
    font = TTFont(path)
    table = font["name"]
    style = table.getDebugName(SUBFAMILY) or "Regular"
    version = table.getDebugName(VERSION) or ""
    names = {FAMILY: family, UNIQUE_ID: "%s %s:%s" % (family, style, version),
             FULL_NAME: "%s %s" % (family, style) if style != "Regular" else family,
             POSTSCRIPT: postscript, DESCRIPTION: description,
             TYPOGRAPHIC_FAMILY: family, WWS_FAMILY: family}
    present = {(r.platformID, r.platEncID, r.langID) for r in table.names}
    for record in list(table.names):
        if record.nameID in names:
            table.setName(names[record.nameID], record.nameID, record.platformID,
                          record.platEncID, record.langID)
    # The description goes wherever the face names itself, also where it had none.
    for platform, encoding, language in present:
        if table.getName(DESCRIPTION, platform, encoding, language) is None:
            table.setName(description, DESCRIPTION, platform, encoding, language)
    font.save(path)


if __name__ == "__main__":
    main()
