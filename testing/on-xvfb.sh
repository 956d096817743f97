#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a command on an X server of its own (Xvfb), started and stopped around it; with --wm, under
# a window manager (openbox) as well, for tests that need a real frame. Without one, nothing but
# the program itself activates its windows.
#   on-xvfb.sh [--wm] COMMAND [ARGUMENTS...]
# Or starts such a server to outlive the script, for a suite to share, and stops it afterwards;
# DIR/display then holds its display number.
#   on-xvfb.sh --start [--wm] DIR
#   on-xvfb.sh --stop DIR
set -eu
mode=run
case "${1:-}" in
--start | --stop)
    mode=${1#--}
    shift
    ;;
esac
wm=false
if [ "${1:-}" = "--wm" ]; then
    wm=true
    shift
fi

# stop_in DIR: ends the server and window manager whose process ids are in DIR.
stop_in() {
    for pid in "$1/manager.pid" "$1/server.pid"; do
        [ -s "$pid" ] && kill "$(cat "$pid")" 2>/dev/null || true
        rm -f "$pid"
    done
    rm -f "$1/display"
}

if [ $mode = stop ]; then
    stop_in "$1"
    exit 0
fi
if [ $mode = start ]; then
    work=$1
    mkdir -p "$work"
    # A server left by an interrupted run goes first.
    stop_in "$work"
else
    work=$(mktemp -d)
    trap 'stop_in "$work"; wait 2>/dev/null || true; rm -rf "$work"' EXIT
    trap 'exit 130' INT TERM
fi

# The server picks a free display itself and writes its number, so parallel runs never collide.
# Its output goes to files: a server that outlives the script holds none of its caller's pipes.
rm -f "$work/display.new"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display.new" \
    >"$work/server.log" 2>&1 </dev/null &
echo $! >"$work/server.pid"
tries=0
until [ -s "$work/display.new" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 "$(cat "$work/server.pid")" 2>/dev/null; then
        echo "on-xvfb: the X server did not start:" >&2
        cat "$work/server.log" >&2
        exit 1
    fi
    sleep 0.1
done
head -n1 "$work/display.new" >"$work/display"
rm -f "$work/display.new"
DISPLAY=:$(cat "$work/display")
export DISPLAY
export XDG_RUNTIME_DIR="$work"

if $wm; then
    openbox --sm-disable --config-file /dev/null >"$work/wm.log" 2>&1 </dev/null &
    echo $! >"$work/manager.pid"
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

[ $mode = start ] && exit 0
status=0
"$@" || status=$?
exit $status
