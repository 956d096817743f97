#!/bin/bash
# SPDX-License-Identifier: MIT
# The programs as a user meets them on X: every program of the build (programs.txt) started, its
# window found by its caption, typed into and clicked with xdotool as its folder's blackbox.txt
# says, its fields read back through the clipboard. The Linux programs, or with --wine the Windows
# ones under Wine. Needs DISPLAY (an X server with a window manager), and WINEPREFIX for Wine; the
# controls are found where the forms' descriptions (programs/NAME.form) place them.
#   blackbox.sh [--wine] BUILD_DIR
set -uo pipefail
wine=
if [ "${1:-}" = --wine ]; then
    wine=wine
    shift
fi
build=$1
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Where the controls are comes from the form's description: the form being tested is $form.
form=
geometry() {
    local line
    line=$(sed -n "s/^${1:+control.}${1:-client}=//p" "$form")
    [ -n "$line" ] || { echo "blackbox: no control ${1:-} in $form" >&2; echo "0 0 0 0"; return; }
    echo "$line"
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

# click CONTROL [DX]: clicks the control at its vertical middle, a third of the way across
# (clear of a spin edit's buttons), or DX pixels from its left edge.
click() {
    local x y width height
    read -r x y width height < <(geometry "$1")
    xdotool mousemove --window "$window" $((x + ${2:-$((width / 3))} + border)) \
        $((y + height / 2)) click 1
}

# up CONTROL: clicks a spin edit's up button, at the right in the upper half.
up() {
    local x y width height
    read -r x y width height < <(geometry "$1")
    xdotool mousemove --window "$window" $((x + width - 6 + border)) $((y + height / 4)) click 1
}

# Clicks into a field, selects its text and types the replacement.
replace() {
    click "$1"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 50 -- "$2"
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

# run_scenario NAME SCENARIO: the program's steps, once its window is there; then it must end.
run_scenario() {
    local name=$1 scenario=$2 pid step control argument
    if [ -n "$wine" ]; then
        wine "$build/bin/$name.exe" &
    else
        QT_QPA_PLATFORM=xcb "$build/bin/$name" &
    fi
    pid=$!
    if find_window "$(sed -n 's/^caption=//p' "$form")"; then
        # (Read from a descriptor of its own: what the steps start must not read the scenario.)
        while read -r -u 3 step control argument; do
            case $step in
            "" | "#"*) ;;
            type) replace "$control" "$argument" ;;
            click) click "$control" "$argument" ;;
            up) up "$control" ;;
            key) xdotool key --clearmodifiers "$control" ;;
            expect) expect_field "$control" "$argument" "$name $control" ;;
            shot) ;;
            ended) break ;;
            close) xdotool key --clearmodifiers alt+F4; break ;;
            *) fail "$scenario: no step '$step'" ;;
            esac
        done 3<"$scenario"
    fi
    expect_exit "$pid" "$name ended"
}

programs=0
while IFS=$'\t' read -r -u 4 name dir; do
    programs=$((programs + 1))
    form=$build/programs/$name.form
    if [ ! -f "$dir/blackbox.txt" ]; then
        fail "$name: no scenario $dir/blackbox.txt"
        continue
    fi
    run_scenario "$name" "$dir/blackbox.txt"
done 4<"$build/programs.txt"
[ $programs -gt 0 ] || fail "no programs in $build/programs.txt"

[ $failures -eq 0 ] && echo "black box: all passed" || echo "black box: $failures failed"
exit $((failures > 0))
