#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/qt-build.sh's cache entry and lock, with a stand-in for Qt: a source tree whose one build
# step notes that it ran, waits while the test holds it, and fails when the test says so. The
# cases: two builders at once (one builds, the other waits and takes its result), a builder
# killed halfway (its entry is never taken, the next one builds again) and a failed build.
set -euo pipefail
script=$(cd "$(dirname "$0")/.." && pwd)/qt-build.sh
work=$(mktemp -d)
builders=()
cleanup() {
    for pid in "${builders[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_CACHE_HOME=$work/cache
export KALKULACKY_QT_SOURCE=$work/source
prefix=$XDG_CACHE_HOME/kalkulacky/qt-standin
failed=0

mkdir -p "$KALKULACKY_QT_SOURCE"
cat > "$KALKULACKY_QT_SOURCE/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.21)
project(standin NONE)
add_custom_command(OUTPUT built COMMAND ${STEP} ${CMAKE_BINARY_DIR}/built)
add_custom_target(step ALL DEPENDS built)
install(FILES ${CMAKE_BINARY_DIR}/built DESTINATION share)
CMAKE
cat > "$work/step.sh" <<STEP
#!/bin/sh
echo ran >> "$work/steps"
tries=0
while [ -e "$work/hold" ] && [ \$tries -lt 600 ]; do sleep 0.1; tries=\$((tries + 1)); done
[ -e "$work/fail" ] && exit 1
echo built > "\$1"
STEP
chmod +x "$work/step.sh"

# builder N: starts a builder in a process group of its own; its output goes to $work/N.out,
# its standard error to $work/N.err and its status, when it ends, to $work/N.status.
builder() {
    setsid bash -c '"$@" > "$0.out" 2> "$0.err"; echo $? > "$0.status"' "$work/$1" \
        "$script" test qt-standin 0 -- -DSTEP="$work/step.sh" &
    builders+=($!)
}
# await CONDITION...: waits for a condition, up to a minute.
await() {
    local tries=0
    until "$@"; do
        [ $((tries += 1)) -lt 600 ] || return 1
        sleep 0.1
    done
}
steps() { [ -f "$work/steps" ] && wc -l < "$work/steps" || echo 0; }
steps_are() { [ "$(steps)" -eq "$1" ]; }
ended() { [ -f "$work/$1.status" ]; }
says() { grep -q "$2" "$work/$1.err" 2>/dev/null; }
status_of() { cat "$work/$1.status"; }
check() {
    if "${@:2}"; then echo "PASS: $1"; else echo "FAIL: $1"; failed=1; fi
}
complete() { [ -f "$prefix/.complete" ]; }
not() { ! "$@"; }
took_cache() { [ "$(status_of "$1")" = 0 ] && [ "$(tail -n1 "$work/$1.out")" = "$prefix" ]; }

# Two at once: the second waits on the lock while the first builds, then takes the first's Qt.
touch "$work/hold"
builder first
check "the first builder runs the build step" await steps_are 1
check "no marker while the build runs" not complete
builder second
check "the second builder says it waits" await says second "another build of this Qt is running"
rm "$work/hold"
check "the first builder ends with the prefix" await ended first
check "the second builder ends" await ended second
check "the first builder printed the prefix" took_cache first
check "the second builder took the cached Qt" took_cache second
check "the second builder did not build" steps_are 1
check "the second builder found it cached" says second "is cached in"
check "the entry is marked complete" complete
[ -f "$prefix/share/built" ] || { echo "FAIL: nothing installed"; failed=1; }

# Killed halfway: what it leaves is never taken, and the next builder builds afresh.
rm -rf "$XDG_CACHE_HOME" "$work/steps" "$work"/*.status
touch "$work/hold"
builder killed
check "the builder to be killed runs the build step" await steps_are 1
kill -- "-${builders[-1]}"
check "the killed builder left no marker" not complete
rm "$work/hold"
builder after_kill
check "the next builder ends" await ended after_kill
check "the next builder built again" steps_are 2
check "the next builder printed the prefix" took_cache after_kill
check "the rebuilt entry is marked complete" complete

# A failed build: the builder fails, marks nothing, and the next one builds again.
rm -rf "$XDG_CACHE_HOME" "$work/steps" "$work"/*.status
touch "$work/fail"
builder failing
check "the failing builder ends" await ended failing
check "the failed build exits non-zero" not [ "$(status_of failing)" = 0 ]
check "the failed build says so" says failing "the Qt build failed"
check "the failed build left no marker" not complete
rm "$work/fail"
builder after_failure
check "the next builder ends" await ended after_failure
check "the next builder built again" steps_are 2
check "the next builder printed the prefix" took_cache after_failure
exit "$failed"
