#!/bin/sh
# SPDX-License-Identifier: MIT
# The session the Windows tests run in: one X server with a window manager for Wine to draw on,
# and a Wine prefix under the build tree. CTest starts it before the first test that needs it and
# stops it after the last; every test's command runs inside it.
#   wine-session.sh start|stop BUILD_DIR
#   wine-session.sh run BUILD_DIR COMMAND [ARGUMENTS...]
set -eu
action=$1
build=$2
shift 2
session=$build/wine-session
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
# Wine's menu builder would copy the installer's start-menu entries into the host's menus.
export WINEDLLOVERRIDES=winemenubuilder.exe=d
here=$(cd "$(dirname "$0")" && pwd)

in_session() {
    [ -s "$session/display" ] || { echo "wine-session: no session in $build (start it first)" >&2; exit 1; }
    DISPLAY=:$(cat "$session/display")
    export DISPLAY
    export XDG_RUNTIME_DIR="$session"
}

case "$action" in
start)
    "$here/../testing/on-xvfb.sh" --start --wm "$session"
    in_session
    wineboot -i >/dev/null 2>&1
    ;;
stop)
    if [ -s "$session/display" ]; then
        in_session
        wineserver -k 2>/dev/null || true
    fi
    "$here/../testing/on-xvfb.sh" --stop "$session"
    ;;
run)
    in_session
    exec "$@"
    ;;
*)
    echo "usage: wine-session.sh start|stop|run BUILD_DIR [COMMAND...]" >&2
    exit 2
    ;;
esac
