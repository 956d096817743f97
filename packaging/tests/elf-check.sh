#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# elf-check.sh on programs linked each way, all position-independent as the package's are:
#   tests/elf-check.sh CXX
set -euo pipefail
compiler=$1
check=$(cd "$(dirname "$0")/.." && pwd)/elf-check.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo 'int main() { return 0; }' > "$work/main.cpp"
failed=0
# case NAME VERDICT LINK_OPTION...: links a program so, and checks that the check says VERDICT.
case_() {
    local name=$1 verdict=$2 output
    shift 2
    "$compiler" -fPIE -pie "$@" -o "$work/program" "$work/main.cpp"
    if output=$("$check" "$work" /program); then actual=pass; else actual=fail; fi
    output=${output//$'\n'/; }
    if [ "$actual" = "$verdict" ]; then
        echo "PASS: $name: $verdict${output:+ ($output)}"
    else
        echo "FAIL: $name: $actual where it must $verdict${output:+ ($output)}"
        readelf -d "$work/program" | grep -E "FLAGS|PATH" | sed 's/^/    /'
        failed=1
    fi
}
case_ "-z now" pass -Wl,-z,now
case_ "-z lazy (FLAGS_1 says PIE alone)" fail -Wl,-z,lazy
case_ "-z now with a RUNPATH" fail -Wl,-z,now -Wl,--enable-new-dtags,-rpath,/opt/lib
case_ "-z now with an RPATH" fail -Wl,-z,now -Wl,--disable-new-dtags,-rpath,/opt/lib
exit "$failed"
