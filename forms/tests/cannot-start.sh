#!/bin/sh
# SPDX-License-Identifier: MIT
# Starts a program where the toolkit cannot set up, and checks that it ends by itself within
# seconds, with a non-zero status and a message on standard error, rather than wait for ever.
# Where the toolkit first shows the message in a box (Windows, for a platform it cannot load),
# the box is closed with Enter, as a person who has read it would.
#   cannot-start.sh memory COMMAND...     under an address-space limit: no thread starts
#   cannot-start.sh as-is COMMAND...      as the environment has it (a platform that is not there)
# How much address space a start needs depends on the release's libraries: under the memory
# limit, a program that shows its window has started, and the limit is lowered until it cannot.
set -u
mode=$1
shift
for last in "$@"; do :; done
name=$(basename "$last" .exe)
stderr=$(mktemp)
trap 'rm -f "$stderr"' EXIT

# Whether the process has a window on the X display: the program got through its start.
shows_window() {
    [ -n "${DISPLAY:-}" ] && command -v xwininfo >/dev/null || return 1
    for window in $(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
        xprop -id "$window" _NET_WM_PID 2>/dev/null | grep -q "= $1\$" && return 0
    done
    return 1
}

# attempt LIMIT: starts the program (under LIMIT kilobytes of address space, or none) and
# reports how it went: 0 ended as it must, 1 failed, 2 started and showed its window.
attempt() {
    limit=$1
    shift
    if [ "$limit" = none ]; then
        "$@" 2>"$stderr" &
    else
        (ulimit -v "$limit" && exec "$@") 2>"$stderr" &
    fi
    program=$!
    tries=0
    while kill -0 "$program" 2>/dev/null && [ $tries -lt 300 ]; do
        if [ "$limit" != none ] && shows_window "$program"; then
            kill "$program"
            wait "$program" 2>/dev/null
            return 2
        fi
        if [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null; then
            box=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n1)
            if [ -n "$box" ]; then
                echo "a box captioned '$name' is shown; closed with Enter"
                xdotool windowactivate --sync "$box" key --clearmodifiers Return 2>/dev/null || true
            fi
        fi
        tries=$((tries + 1))
        sleep 0.1
    done
    if kill -0 "$program" 2>/dev/null; then
        kill "$program"
        wait "$program" 2>/dev/null
        cat "$stderr"
        echo "FAIL: the program was still running after 30 seconds, with no window"
        return 1
    fi
    wait "$program"
    status=$?
    cat "$stderr"
    if [ "$status" -eq 0 ]; then
        echo "FAIL: the program ended with status 0"
        return 1
    fi
    if ! grep -q "program nelze spustit: ." "$stderr"; then
        echo "FAIL: the program ended with status $status, saying nothing of why on standard error"
        return 1
    fi
    echo "the program ended with status $status, saying why"
    return 0
}

case "$mode" in
memory)
    for limit in 100000 90000 80000 70000 60000; do
        attempt "$limit" "$@"
        result=$?
        [ $result -eq 2 ] || exit $result
        echo "under $limit kB the program starts and shows its window; trying less"
    done
    echo "FAIL: the program started under every limit tried"
    exit 1
    ;;
as-is) attempt none "$@"; exit $? ;;
*) echo "cannot-start: unknown mode $mode" >&2; exit 2 ;;
esac
