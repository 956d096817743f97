#!/bin/sh
# SPDX-License-Identifier: MIT
# Starts a program where the toolkit cannot set up, and checks that it ends by itself within
# seconds, with a non-zero status and a message on standard error, rather than wait for ever.
# Where the toolkit first shows the message in a box (Windows, for a platform it cannot load),
# the box is closed with Enter, as a person who has read it would.
#   cannot-start.sh memory COMMAND...     no thread's stack can be had: no thread starts
#   cannot-start.sh as-is COMMAND...      as the environment has it (a platform that is not there)
# A new thread's stack is as large as the stack limit the process starts with; with that limit
# above the address space allowed, every thread fails to start, while the program itself has
# room to spare. (Lowering the address space until a start fails finds whichever allocation comes
# first, often in a library that then aborts without a word: not a start-up this program sees.)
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

# attempt LIMITS: starts the program, with no thread stacks (nothreads) or as it is (none), and
# reports how it went: 0 ended as it must, 1 failed.
attempt() {
    limits=$1
    shift
    if [ "$limits" = none ]; then
        "$@" 2>"$stderr" &
    else
        (ulimit -S -s 8000000 && ulimit -S -v 2000000 && exec "$@") 2>"$stderr" &
    fi
    program=$!
    tries=0
    while kill -0 "$program" 2>/dev/null && [ $tries -lt 300 ]; do
        if [ "$limits" != none ] && shows_window "$program"; then
            kill "$program"
            wait "$program" 2>/dev/null
            cat "$stderr"
            echo "FAIL: the program showed its window, although none of its threads could start"
            return 1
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
memory) attempt nothreads "$@"; exit $? ;;
as-is) attempt none "$@"; exit $? ;;
*) echo "cannot-start: unknown mode $mode" >&2; exit 2 ;;
esac
