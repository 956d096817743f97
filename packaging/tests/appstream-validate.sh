#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# appstream-validate.sh on the programs' metadata, which must pass (the missing homepage is their
# only finding), and on copies of it with a real finding beside that one, which must fail:
#   tests/appstream-validate.sh METAINFO...
set -euo pipefail
if ! command -v appstreamcli >/dev/null; then
    echo "appstreamcli is not installed (./run test installs it): skipped"
    exit 77
fi
validate=$(cd "$(dirname "$0")/.." && pwd)/appstream-validate.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# case NAME VERDICT FILE: validates the file and checks that the check says VERDICT.
case_() {
    local actual output
    if output=$("$validate" validate "$3" 2>&1); then actual=pass; else actual=fail; fi
    if [ "$actual" = "$2" ]; then
        echo "PASS: $1: $2"
    else
        echo "FAIL: $1: $actual where it must $2"
        sed 's/^/    /' <<<"$output"
        failed=1
    fi
}
for metainfo in "$@"; do
    name=$(basename "$metainfo")
    case_ "$name as it is" pass "$metainfo"
    sed '/<metadata_license>/d' "$metainfo" > "$work/$name"
    case_ "$name without its metadata licence" fail "$work/$name"
    sed 's|</launchable>|&\n  <url type="nosuchtype">nowhere</url>|' "$metainfo" > "$work/$name"
    case_ "$name with an address of no known kind" fail "$work/$name"
done
exit "$failed"
