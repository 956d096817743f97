#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary prefix and validates the desktop entries and the AppStream
# metadata there. desktop-file-validate exits 0 even when it reports errors, so its "error:"
# lines are what fail.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
failed=0
# Every program the build knows (programs.txt: a name and its folder a line).
programs=0
while IFS=$'\t' read -r program _; do
    programs=$((programs + 1))
    for file in "bin/$program" "share/applications/$program.desktop" \
        "share/icons/hicolor/scalable/apps/$program.svg" \
        "share/metainfo/cz.kalkulacky.$program.metainfo.xml"; do
        if [ ! -f "$prefix/$file" ]; then
            echo "not installed: $file"
            failed=1
        fi
    done
    report=$(desktop-file-validate "$prefix/share/applications/$program.desktop" 2>&1 || true)
    [ -n "$report" ] && echo "$report"
    if grep -q "error:" <<<"$report"; then
        failed=1
    fi
    if ! "$(dirname "$0")/appstream-validate.sh" validate \
        "$prefix/share/metainfo/cz.kalkulacky.$program.metainfo.xml"; then
        failed=1
    fi
    if ! grep -qx "Icon=$program" "$prefix/share/applications/$program.desktop"; then
        echo "$program.desktop names no icon $program"
        failed=1
    fi
    for page in "man/man1/$program.1.gz" "man/cs/man1/$program.1.gz"; do
        if [ ! -f "$prefix/share/$page" ]; then
            echo "not installed: share/$page"
            failed=1
        fi
    done
done <"$build/programs.txt"
if [ "$programs" -eq 0 ]; then
    echo "no programs in $build/programs.txt"
    failed=1
fi
if [ "$failed" -eq 0 ]; then
    echo "1 passed, 0 failed"
else
    echo "0 passed, 1 failed"
fi
exit "$failed"
