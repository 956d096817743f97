#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package afresh and checks it with lintian --pedantic: any error or warning
# fails, except the placeholder maintainer address a distributor is meant to replace. Then what
# lintian reports only as information or not at all: the programs' linking (elf-check.sh), and
# the copyright file holds the full text of the licence it names, the same as the tree's LICENSE.
#   lintian.sh BUILD_DIR PLACEHOLDER_ADDRESS
set -euo pipefail
build=$1
placeholder=$2
if ! command -v lintian >/dev/null; then
    echo "lintian is not installed (./run test installs it): skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
package=$(ls "$work"/kalkulacky_*.deb)
report=$(lintian --pedantic --info "$package" 2>&1 | grep -v "running with root privileges" || true)
[ -z "$report" ] || echo "$report"
findings=$(grep -E "^[EW]: " <<<"$report" | grep -vF "$placeholder" || true)
dpkg-deb -x "$package" "$work/root"
# lintian fails the AppStream metadata on any finding of the validator, the missing homepage
# too; the metadata passes when the validator, asked again, has nothing else to say.
tag="appstream-metadata-validation-failed"
if grep -q " $tag " <<<"$findings" \
    && "$(dirname "$0")/appstream-validate.sh" validate-tree "$work/root" >/dev/null; then
    echo "lintian: $tag for the homepage alone (the project has no web site): accepted"
    findings=$(grep -v " $tag " <<<"$findings" || true)
fi
failed=0
if [ -n "$findings" ]; then
    echo "lintian: errors or warnings:"
    echo "$findings"
    failed=1
else
    echo "lintian: no errors or warnings (beyond the maintainer placeholder)"
fi

# Every program the build knows (programs.txt: a name and its folder a line), and the package's
# description lists each, with what it does.
mapfile -t installed < <(cut -f1 "$build/programs.txt" | sed 's|^|/usr/bin/|')
description=$(dpkg-deb -f "$package" Description)
for program in $(cut -f1 "$build/programs.txt"); do
    if ! grep -qE "^  $program - [^ ]" <<<"$description"; then
        echo "package: the description does not list $program:"
        echo "$description"
        failed=1
    fi
done
"$(dirname "$0")/elf-check.sh" "$work/root" "${installed[@]}" || failed=1

# The licence's text in the copyright file: the paragraph that opens with "License: Expat" and
# goes on in indented lines ("." for an empty one), against LICENSE from its permission notice on.
copyright=$work/root/usr/share/doc/kalkulacky/copyright
licence=$(awk '
    /^License: Expat[[:space:]]*$/ { inside = 1; next }
    inside && /^[[:space:]]/ { sub(/^[[:space:]]/, ""); if ($0 == ".") $0 = ""; print; next }
    { inside = 0 }' "$copyright")
expected=$(sed -n '/^Permission is hereby granted/,$p' "$(dirname "$0")/../LICENSE")
if [ "$licence" != "$expected" ]; then
    echo "package: the copyright file does not hold the Expat licence's text as LICENSE has it"
    diff <(echo "$expected") <(echo "$licence") | head -20 || true
    failed=1
fi
[ "$failed" -eq 0 ] && echo "package: BIND_NOW, no RUNPATH, the licence's text in the copyright file"
exit "$failed"
