#!/bin/sh
# SPDX-License-Identifier: MIT
# The stored geometry of a form's control, or of the form itself (its client), from the form's
# description, for the tools that need a form's size or where its controls are.
#   ui-geometry.sh FORM.ui [CONTROL]    prints "X Y WIDTH HEIGHT"
set -eu
[ -f "$1" ] || { echo "ui-geometry: no form description $1" >&2; exit 1; }
# Each record is one widget's own properties, up to its first child widget; the form's is the
# first, and a widget's geometry is the first rectangle after its "geometry" property.
awk -v want="${2:-}" '
BEGIN { RS = "<widget " }
NR == 1 { next }
{
    if (!match($0, /name="[^"]*"/))
        next
    name = substr($0, RSTART + 6, RLENGTH - 7)
    if (want == "" ? NR != 2 : name != want)
        next
    start = index($0, "<property name=\"geometry\">")
    if (!start)
        next
    rect = substr($0, start)
    rect = substr(rect, 1, index(rect, "</rect>"))
    out = ""
    split("x y width height", tags, " ")
    for (i = 1; i <= 4; ++i) {
        if (!match(rect, "<" tags[i] ">-?[0-9]+</"))
            next
        value = substr(rect, RSTART + length(tags[i]) + 2, RLENGTH - length(tags[i]) - 4)
        out = out (i > 1 ? " " : "") value
    }
    print out
    found = 1
    exit
}
END { if (!found) { print "ui-geometry: no geometry for " (want == "" ? "the form" : want) > "/dev/stderr"; exit 1 } }
' "$1"
