#!/bin/sh
# SPDX-License-Identifier: MIT
# Starts a program where the toolkit cannot set up, and checks that it ends by itself within
# seconds, with a non-zero status and a message on standard error, rather than wait for ever.
#   cannot-start.sh memory COMMAND...     under a 100 MB address-space limit: no thread starts
#   cannot-start.sh as-is COMMAND...      as the environment has it (a platform that is not there)
set -u
mode=$1
shift
stderr=$(mktemp)
trap 'rm -f "$stderr"' EXIT
case "$mode" in
memory) (ulimit -v 100000 && exec timeout 30 "$@") 2>"$stderr" ;;
as-is) timeout 30 "$@" 2>"$stderr" ;;
*) echo "cannot-start: unknown mode $mode" >&2; exit 2 ;;
esac
status=$?
cat "$stderr"
if [ "$status" -eq 124 ]; then
    echo "FAIL: the program was still running after 30 seconds"
    exit 1
fi
if [ "$status" -eq 0 ]; then
    echo "FAIL: the program ended with status 0"
    exit 1
fi
if ! grep -q "program nelze spustit: ." "$stderr"; then
    echo "FAIL: the program ended with status $status, saying nothing of why on standard error"
    exit 1
fi
echo "the program ended with status $status, saying why"
