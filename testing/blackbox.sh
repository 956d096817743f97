#!/bin/bash
# SPDX-License-Identifier: MIT
# The Windows programs as a user meets them: each .exe started under Wine, its window found by its
# caption, typed into and clicked with xdotool, its fields read back through the clipboard.
# Needs DISPLAY (an X server with a window manager) and WINEPREFIX; the controls are found where
# the forms' descriptions place them.
#   blackbox.sh BINDIR
set -uo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Where the controls are comes from the form's description: the form being tested is $form.
form=
geometry() {
    "$here/../forms/tests/ui-geometry.sh" "$here/../$form" "$@"
}

# The window's X geometry holds the Windows frame's side borders and bottom border; the caption
# is the window manager's. Client coordinates are shifted by the side border.
window=
border=0
# The search is repeated rather than left to xdotool's --sync: a window that Wine creates and
# destroys while xdotool walks the tree ends xdotool with an X error.
find_window() {
    window=
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { fail "no window captioned '$1'"; return 1; }
    for _ in $(seq 50); do
        xdotool windowactivate --sync "$window" 2>/dev/null && break
        xdotool windowfocus --sync "$window" 2>/dev/null && break
        sleep 0.2
    done
    local width client
    width=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
    read -r _ _ client _ < <(geometry)
    border=$(((width - client) / 2))
}

# click CONTROL [SIXTHS]: clicks the control at its vertical middle, a third of the way across
# (clear of a spin edit's buttons), or the given sixths of the way.
click() {
    local x y width height
    read -r x y width height < <(geometry "$1")
    xdotool mousemove --window "$window" $((x + width * ${2:-2} / 6 + border)) \
        $((y + height / 2)) click 1
}

# Clicks into a field, selects its text and types the replacement.
replace() {
    click "$1"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 50 "$2"
}

# Reads a field through the clipboard, waiting until it shows what is expected.
# Clicking into the field moves the focus: a spin edit being left clamps its value.
expect_field() {
    local field=$1 expected=$2 what=$3 text=
    for _ in $(seq 50); do
        printf '<none>' | xclip -selection clipboard
        click "$field"
        xdotool key --clearmodifiers ctrl+a ctrl+c
        text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
        [ "$text" = "$expected" ] && { echo "ok: $what = $text"; return 0; }
        sleep 0.2
    done
    fail "$what: '$text', expected '$expected'"
}

# Waits for the program to end and checks its exit status.
expect_exit() {
    local pid=$1 what=$2 status
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        fail "$what: the program did not end"
        kill "$pid"
        return
    fi
    wait "$pid"
    status=$?
    [ $status -eq 0 ] && echo "ok: $what, exit status 0" || fail "$what: exit status $status"
}

# velnar: n = 5, k = 2, Variace, Výpočet; then n = 15 is clamped by the click; then Konec.
form=velnar/tform1.ui
wine "$bin/velnar.exe" &
velnar=$!
if find_window "Výpočet kombinačních čísel"; then
    replace SpinEditN 5
    replace SpinEditK 2
    click RadioVar 5                 # right of its caption
    click Button1                    # "Výpočet"
    expect_field EditVar 20 "velnar EditVar"
    expect_field EditVysl 20 "velnar EditVysl"
    expect_field EditPerm 120 "velnar EditPerm"
    replace SpinEditN 15
    click Button1
    expect_field EditPerm 3628800 "velnar EditPerm after n = 15"
    expect_field SpinEditN 10 "velnar SpinEditN clamped"
    click Button2                    # "Konec"
fi
expect_exit $velnar "velnar Konec"

# ostrik: 6 at start; 13 typed and Tab clamps it to 10; the window closed from the keyboard.
form=ostrik/tform1.ui
wine "$bin/ostrik.exe" &
ostrik=$!
if find_window "Výpočet faktoriálu"; then
    expect_field Edit_For_To_Do 6 "ostrik Edit_For_To_Do at start"
    expect_field Edit_Rekurze 6 "ostrik Edit_Rekurze at start"
    replace SpinEdit1 13
    xdotool key --clearmodifiers Tab
    expect_field Edit_Repeat_Until 3628800 "ostrik Edit_Repeat_Until after 13 and Tab"
    expect_field SpinEdit1 10 "ostrik SpinEdit1 clamped"
    xdotool key --clearmodifiers alt+F4
fi
expect_exit $ostrik "ostrik closed"

[ $failures -eq 0 ] && echo "black box: all passed" || echo "black box: $failures failed"
exit $((failures > 0))
