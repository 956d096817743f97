#!/bin/bash
# SPDX-License-Identifier: MIT
# The NSIS installer, built afresh, installed and uninstalled silently under Wine: both programs
# and the start-menu entries named by the windows' captions are there after installing, and
# nothing is left after uninstalling. Needs WINEPREFIX.
#   test-installer.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G NSIS -B "$work" >/dev/null)
installer=$(ls "$work"/kalkulacky-*-win*.exe)
drive=$WINEPREFIX/drive_c
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# Files and registry entries of the installation.
leftovers() {
    find "$drive" -iname '*kalkula*' 2>/dev/null || true
    grep -i 'kalkula' "$WINEPREFIX"/*.reg 2>/dev/null || true
}

[ -z "$(leftovers)" ] || { echo "an earlier installation is in the Wine prefix:" >&2; leftovers >&2; exit 1; }
wine "$installer" /S
folder=$(find "$drive" -type d -name 'Kalkulačky' -path '*Program Files*' | head -n1)
menu=$(find "$drive" -type d -name 'Kalkulačky' -path '*Start Menu*' | head -n1)
for program in velnar.exe ostrik.exe LICENSE.txt THIRD-PARTY.txt README.txt Uninstall.exe; do
    [ -f "$folder/$program" ] && echo "ok: installed $program" || fail "not installed: $program"
done
for entry in "Výpočet kombinačních čísel.lnk" "Výpočet faktoriálu.lnk"; do
    [ -f "$menu/$entry" ] && echo "ok: start menu: $entry" || fail "no start-menu entry '$entry'"
done

# The uninstaller copies itself away and runs from there, so its end is awaited by its effect.
wine "$folder/Uninstall.exe" /S
for _ in $(seq 100); do
    [ -z "$(leftovers)" ] && break
    sleep 0.2
done
left=$(leftovers)
[ -z "$left" ] && echo "ok: nothing left after uninstalling" || fail "left after uninstalling: $left"
exit $((failures > 0))
