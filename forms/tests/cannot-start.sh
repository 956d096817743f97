#!/bin/sh
# SPDX-License-Identifier: MIT
# Starts a program where the toolkit cannot set up, and checks that it ends by itself within
# seconds, with a non-zero status and a message on standard error, rather than wait for ever.
# Where the toolkit first shows the message in a box (Windows, for a platform it cannot load),
# the box is closed with Enter, as a person who has read it would.
#   cannot-start.sh memory COMMAND...     under a 100 MB address-space limit: no thread starts
#   cannot-start.sh as-is COMMAND...      as the environment has it (a platform that is not there)
set -u
mode=$1
shift
for last in "$@"; do :; done
name=$(basename "$last" .exe)
stderr=$(mktemp)
trap 'rm -f "$stderr"' EXIT
case "$mode" in
memory) (ulimit -v 100000 && exec "$@") 2>"$stderr" & ;;
as-is) "$@" 2>"$stderr" & ;;
*) echo "cannot-start: unknown mode $mode" >&2; exit 2 ;;
esac
program=$!
tries=0
while kill -0 "$program" 2>/dev/null && [ $tries -lt 300 ]; do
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
    echo "FAIL: the program was still running after 30 seconds"
    exit 1
fi
wait "$program"
status=$?
cat "$stderr"
if [ "$status" -eq 0 ]; then
    echo "FAIL: the program ended with status 0"
    exit 1
fi
if ! grep -q "program nelze spustit: ." "$stderr"; then
    echo "FAIL: the program ended with status $status, saying nothing of why on standard error"
    exit 1
fi
echo "the program ended with status $status, saying why"
