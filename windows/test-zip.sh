#!/bin/bash
# SPDX-License-Identifier: MIT
# The portable zip, built afresh: it holds every program of the build (programs.txt), the notices and the licences (the
# LGPL among them, the licence of the statically linked toolkit), the README lists every program
# in both its languages and the notices name each, and its texts read well in Notepad: CRLF line
# ends, and every heading's underline as long as the heading.
#   test-zip.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G ZIP -B "$work/package" >/dev/null)
zip=$(ls "$work"/package/kalkulacky-*-win*.zip)
unzip -q "$zip" -d "$work/unpacked"
top=$(find "$work/unpacked" -mindepth 1 -maxdepth 1 -type d)
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

[ "$(basename "$top")" = "$(basename "$zip" .zip)" ] && echo "ok: unpacks into $(basename "$top")" \
    || fail "unpacks into '$(basename "$top")'"
programs=$(cut -f1 "$build/programs.txt" | sed 's/$/.exe/')
[ -n "$programs" ] || fail "no programs in $build/programs.txt"
# shellcheck disable=SC2086 # one program's name a word
for file in $programs README.txt LICENSE.txt THIRD-PARTY.txt \
    licenses/LGPL-3.txt licenses/GPL-3.txt licenses/OFL-1.1.txt; do
    [ -s "$top/$file" ] && echo "ok: $file" || fail "missing or empty: $file"
done
grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$top/licenses/LGPL-3.txt" 2>/dev/null \
    && echo "ok: licenses/LGPL-3.txt is the LGPL" || fail "licenses/LGPL-3.txt is not the LGPL"

# shellcheck disable=SC2086 # one program's name a word
for program in $programs; do
    listed=$(grep -cE "^  ${program//./\\.} +[^ ]" "$top/README.txt" || true)
    [ "$listed" -eq 2 ] && echo "ok: README.txt lists $program in Czech and in English" \
        || fail "README.txt lists $program $listed times, not once in each language"
    grep -qF "$program" "$top/THIRD-PARTY.txt" && echo "ok: THIRD-PARTY.txt names $program" \
        || fail "THIRD-PARTY.txt does not name $program"
done

for text in README.txt LICENSE.txt THIRD-PARTY.txt licenses/LGPL-3.txt; do
    [ -f "$top/$text" ] || continue
    bare=$(grep -c $'[^\r]$\|^$' "$top/$text" || true)
    [ "$bare" -eq 0 ] && echo "ok: $text has CRLF line ends" || fail "$text: $bare lines end in LF alone"
done
# Underlines are counted in characters (bash counts so in a UTF-8 locale): the headings hold
# diacritics.
export LC_ALL=C.UTF-8
for text in README.txt THIRD-PARTY.txt; do
    [ -f "$top/$text" ] || continue
    previous= bad=
    while IFS= read -r line; do
        line=${line%$'\r'}
        if [[ -n $previous && $line =~ ^(=+|-+)$ && ${#line} -ne ${#previous} ]]; then
            bad+=" \"$previous\" (${#previous}) underlined with ${#line};"
        fi
        previous=$line
    done < "$top/$text"
    [ -z "$bad" ] && echo "ok: $text's underlines fit their headings" || fail "$text:$bad"
done
exit $((failures > 0))
