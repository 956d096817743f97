#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a command on an X server of its own (Xvfb), started and stopped around it; with --wm, under
# a window manager (openbox) as well, for tests that need a real frame. Without one, nothing but
# the program itself activates its windows.
#   on-xvfb.sh [--wm] COMMAND [ARGUMENTS...]
set -eu
wm=false
if [ "${1:-}" = "--wm" ]; then
    wm=true
    shift
fi
work=$(mktemp -d)
server=
manager=
stop() {
    [ -z "$manager" ] || kill "$manager" 2>/dev/null || true
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM

# The server picks a free display itself and writes its number, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
tries=0
until [ -s "$work/display" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "on-xvfb: the X server did not start:" >&2
        cat "$work/server.log" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY
export XDG_RUNTIME_DIR="$work"

if $wm; then
    openbox --sm-disable --config-file /dev/null >"$work/wm.log" 2>&1 &
    manager=$!
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ]; then
            echo "on-xvfb: the window manager did not start:" >&2
            cat "$work/wm.log" >&2
            exit 1
        fi
        sleep 0.1
    done
fi

status=0
"$@" || status=$?
exit $status
