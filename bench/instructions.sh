#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions from exec to the first painted frame on the mapped window under Xvfb, counted by
# valgrind: each program against the bare window of the same client size. The count varies by
# about 0.2 % from run to run, with the order in which the X server's replies arrive, so each
# figure is the median of three runs.
#   instructions.sh BUILD_DIR STOP_LIBRARY [FONTCONFIG_FILE]     (every program of programs.txt)
# Exits 1 when a program's ratio to the bare window is above the target. Where BENCH_TABLE names
# a file, each figure is also added to it as a row of the bench's summary table.
set -euo pipefail
# The counts are taken on an X server of their own.
if [ -z "${INSTRUCTIONS_ON_XVFB:-}" ]; then
    INSTRUCTIONS_ON_XVFB=1 exec "$(dirname "$0")/../testing/on-xvfb.sh" "$0" "$@"
fi
build=$1
bin=$build/bin
stop=$2
fonts=${3:-}
target=0.90
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count_once() {
    local out=$work/callgrind.out
    rm -f "$out"
    env QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
        ${fonts:+FONTCONFIG_FILE="$fonts"} LD_PRELOAD="$stop" \
        valgrind --tool=callgrind --callgrind-out-file="$out" --dump-instr=no \
        --collect-atstart=yes "$@" >/dev/null 2>&1 || true
    sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$out"
}

count() {
    local runs=()
    for _ in 1 2 3; do
        runs+=("$(count_once "$@")")
    done
    # Empty when a run did not paint, so that the caller reports it.
    for run in "${runs[@]}"; do
        [ -n "$run" ] || return 0
    done
    printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p
}

status=0
while IFS=$'\t' read -r -u 3 name _; do
    read -r _ _ width height < <(sed -n 's/^client=//p' "$build/programs/$name.form")
    mine=$(count "$bin/$name")
    bare=$(count "$bin/bare_window" "$width" "$height")
    if [ -z "$mine" ] || [ -z "$bare" ]; then
        echo "$name: no count (did the program paint?)"
        status=2
        continue
    fi
    ratio=$(awk -v a="$mine" -v b="$bare" 'BEGIN { printf "%.3f", a / b }')
    printf "%s, instructions to the first painted frame: %.1f M, bare window %.1f M: ratio %s, target <= %s\n" \
        "$name" "$(awk -v a="$mine" 'BEGIN { print a / 1e6 }')" \
        "$(awk -v b="$bare" 'BEGIN { print b / 1e6 }')" "$ratio" "$target"
    mark=
    awk -v r="$ratio" -v t="$target" 'BEGIN { exit !(r <= t) }' || { status=1; mark=", over"; }
    if [ -n "${BENCH_TABLE:-}" ]; then
        faces=${fonts:+, $(FONTCONFIG_FILE="$fonts" fc-list | wc -l) font faces}
        awk -v name="$name" -v faces="$faces" -v a="$mine" -v b="$bare" -v r="$ratio" \
            -v t="$target" -v mark="$mark" 'BEGIN {
                printf "| %s instructions to the first frame%s | %.1f M | %.1f M | %s | <= %s%s |\n",
                    name, faces, a / 1e6, b / 1e6, r, t, mark }' >>"$BENCH_TABLE"
    fi
done 3<"$build/programs.txt"
exit $status
