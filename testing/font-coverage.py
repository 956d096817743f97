#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that the embedded face, cut down to a set of characters, still has every character a
program can show: each text of its form description, each string of its own and the window
layer's code (what a message box says), the digits and the minus sign of its numbers, and the
toolkit's Czech texts of what the forms offer (an edit's context menu with its shortcuts, a
message box and its buttons); that it kept the kerning of the full face; and that it names
itself FAMILY, not with the full face's reserved name, keeping its copyright and licence.
    font-coverage.py FULL_FONT FONT FAMILY QM FORM.ui -- SOURCE..."""

import re
import struct
import sys
import xml.etree.ElementTree as ElementTree

from fontTools.ttLib import TTFont

# The toolkit's contexts whose texts a form can show, and of the shortcuts' key names those an
# edit menu's shortcuts are made of.
CONTEXTS = {"QLineEdit", "QWidgetTextControl", "QMessageBox", "QPlatformTheme", "QDialogButtonBox"}
SHORTCUT_KEYS = {"Ctrl", "Shift", "Del", "Delete"}
QM_MAGIC = bytes.fromhex("3cb86418caef9c95cd211cbf60a1bddd")
NUMBERS = "0123456789-"
# The name records that name the face, and those of its copyright and licence.
FACE_NAMES = (1, 3, 4, 6, 16, 21)
FAMILY_NAMES = (1, 16, 21)
KEPT_NAMES = (0, 13, 14)
RESERVED_NAME = "Liberation"


def qm_messages(path):
    """(context, source text, translations) of each message of a compiled translation file."""
    data = open(path, "rb").read()
    if not data.startswith(QM_MAGIC):
        raise SystemExit("%s is not a translation file" % path)
    pos, block = len(QM_MAGIC), b""
    while pos < len(data):
        tag, length = data[pos], struct.unpack(">I", data[pos + 1:pos + 5])[0]
        if tag == 0x69:
            block = data[pos + 5:pos + 5 + length]
        pos += 5 + length
    messages, message, pos = [], {}, 0
    while pos < len(block):
        tag = block[pos]
        pos += 1
        if tag == 1:  # the end of a message
            messages.append((message.get(7, ""), message.get(6, ""), message.get(3, [])))
            message = {}
            continue
        if tag == 5:  # the source text's hash
            pos += 4
            continue
        length = struct.unpack(">I", block[pos:pos + 4])[0]
        pos += 4
        if length == 0xFFFFFFFF:
            continue
        value = block[pos:pos + length]
        pos += length
        if tag == 3:
            message.setdefault(3, []).append(value.decode("utf-16-be"))
        elif tag in (6, 7):
            message[tag] = value.decode("utf-8")
    return messages


def toolkit_texts(path):
    texts = []
    for context, source, translations in qm_messages(path):
        if context in CONTEXTS or (context == "QShortcut" and source in SHORTCUT_KEYS):
            texts += translations
    if not any("Kopírovat" in text.replace("&", "") for text in texts):
        raise SystemExit("%s has no Czech context menu texts" % path)
    return texts


def source_strings(path):
    """The string literals of a C++ file, comments left out."""
    text = open(path, encoding="utf-8").read()
    literal = r'"(?:[^"\\\n]|\\.)*"'
    strings = []
    for match in re.finditer(r"//[^\n]*|/\*.*?\*/|'(?:[^'\\\n]|\\.)*'|" + literal, text, re.S):
        if match.group().startswith('"'):
            strings.append(match.group()[1:-1])
    return strings


def kerning(font):
    """The adjustments the face's kerning feature makes to pairs of characters it has, from its
    pair lookups: the first subtable that covers a pair decides it."""
    characters = {}
    for code, glyph in font.getBestCmap().items():
        characters.setdefault(glyph, []).append(chr(code))
    pairs = {}

    def adjust(first, second, value):
        for a in characters.get(first, ()):
            for b in characters.get(second, ()):
                pairs.setdefault(a + b, getattr(value, "XAdvance", 0) if value else 0)

    gpos = font["GPOS"].table
    lookups = sorted({index for record in gpos.FeatureList.FeatureRecord
                      if record.FeatureTag == "kern" for index in record.Feature.LookupListIndex})
    for index in lookups:
        for subtable in gpos.LookupList.Lookup[index].SubTable:
            subtable = getattr(subtable, "ExtSubTable", subtable)
            if subtable.LookupType != 2:
                continue
            if subtable.Format == 1:
                for first, pairset in zip(subtable.Coverage.glyphs, subtable.PairSet):
                    for record in pairset.PairValueRecord:
                        adjust(first, record.SecondGlyph, record.Value1)
            else:
                classes1, classes2 = subtable.ClassDef1.classDefs, subtable.ClassDef2.classDefs
                for first in subtable.Coverage.glyphs:
                    if first not in characters:
                        continue
                    row = subtable.Class1Record[classes1.get(first, 0)].Class2Record
                    for second in characters:
                        adjust(first, second, row[classes2.get(second, 0)].Value1)
    return {pair: value for pair, value in pairs.items() if value}


def naming(face, whole, family):
    """What is wrong with the cut face's names: a reserved name, another family, a changed
    copyright or licence record."""
    wrong = []
    names = face["name"].names
    for record in names:
        text = record.toUnicode()
        if record.nameID in FACE_NAMES and RESERVED_NAME.lower() in text.lower():
            wrong.append("name %d is %r" % (record.nameID, text))
        if record.nameID in FAMILY_NAMES and text != family:
            wrong.append("family name %d is %r, not %r" % (record.nameID, text, family))
    if not any(record.nameID == 1 for record in names):
        wrong.append("no family name")

    original = {(r.nameID, r.platformID, r.platEncID, r.langID): r.toUnicode()
                for r in whole["name"].names}
    for record in names:
        key = (record.nameID, record.platformID, record.platEncID, record.langID)
        if record.nameID in KEPT_NAMES and original.get(key) != record.toUnicode():
            wrong.append("name %d is %r, not the full face's %r"
                         % (record.nameID, record.toUnicode(), original.get(key)))
    for nameID in KEPT_NAMES[:2]:
        if not any(record.nameID == nameID for record in names):
            wrong.append("no name %d (copyright, licence)" % nameID)
    return wrong


def main():
    separator = sys.argv.index("--")
    full, font, family, qm = sys.argv[1:5]
    forms, sources = sys.argv[5:separator], sys.argv[separator + 1:]
    face, whole = TTFont(font), TTFont(full)
    cmap = face.getBestCmap()
    texts = [(form, s.text) for form in forms for s in ElementTree.parse(form).iter("string") if s.text]
    texts += [(source, text) for source in sources for text in source_strings(source)]
    texts += [("the numbers", NUMBERS)] + [(qm, text) for text in toolkit_texts(qm)]
    missing = {}
    for where, text in texts:
        for character in text:
            if ord(character) not in cmap and not character.isspace():
                missing.setdefault("U+%04X %s" % (ord(character), character), set()).add(where)
    for character, where in sorted(missing.items()):
        print("%s: not in %s (needed by %s)" % (character, font, ", ".join(sorted(where))))
    # Every pair the full face kerns between characters the cut face keeps, kerned alike.
    kept, cut = kerning(whole), kerning(face)
    kept = {pair: value for pair, value in kept.items() if all(ord(c) in cmap for c in pair)}
    lost = {pair: value for pair, value in kept.items() if cut.get(pair) != value}
    for pair, value in sorted(lost.items())[:20]:
        print("kerning of %r: %d in the full face, %s in the cut one" % (pair, value, cut.get(pair)))
    wrong = naming(face, whole, family)
    for problem in wrong:
        print("%s: %s" % (font, problem))
    print("%d texts, %d characters missing; %d kerned pairs kept, %d lost; %d naming problems"
          % (len(texts), len(missing), len(kept) - len(lost), len(lost), len(wrong)))
    return 1 if missing or lost or not kept or wrong else 0


if __name__ == "__main__":
    sys.exit(main())
