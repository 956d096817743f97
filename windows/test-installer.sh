#!/bin/bash
# SPDX-License-Identifier: MIT
# The NSIS installer as a Windows user takes it, in a fresh 64-bit Wine prefix of its own with a
# Czech locale: installed silently for all users (as an administrator) into the Program Files
# folder of its architecture, each program of the build started from its Start-menu entry until
# its window shows, uninstalled without a trace in the files or in the registry (read through Wine's own
# reg); then the same for the current user alone, under the user's own folders and keys.
# The installer's window is Czech. Needs DISPLAY (an X server with a window manager).
#   test-installer.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# Wine's menu builder would copy the installer's start-menu entries into the host's menus.
export WINEDLLOVERRIDES=winemenubuilder.exe=d
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
(cd "$build" && cpack -G NSIS -B "$work/package" >/dev/null)
installer=$(ls "$work"/package/kalkulacky-*-win*.exe)
case $installer in
*-win64.exe) program_files="Program Files" ;;
*) program_files="Program Files (x86)" ;;
esac
# The programs of the build (programs.txt), each with its window's caption in programs/NAME.form.
executables=$(cut -f1 "$build/programs.txt" | sed 's/$/.exe/')
first=$(head -n1 "$build/programs.txt" | cut -f1)
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A Czech locale, built here rather than installed into the system: its ANSI code page (1250)
# holds the folder's "č", which Wine's shell passes on in that code page.
mkdir -p "$work/locale"
localedef -i cs_CZ -f UTF-8 "$work/locale/cs_CZ.UTF-8" 2>/dev/null || true
export LOCPATH=$work/locale
# (The shell itself does not see the LOCPATH it exports, and would warn that it lacks the locale.)
{ export LC_ALL=cs_CZ.UTF-8; } 2>/dev/null
wineboot -i >/dev/null 2>&1
drive=$WINEPREFIX/drive_c
user_dir=$drive/users/$(id -un)
[ -d "$user_dir" ] || user_dir=$(find "$drive/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n1)

# The machine's and the users' registry as Wine's own reg exports it, in UTF-8. The 64-bit view
# holds the 32-bit one (under Wow6432Node); a bare "wine reg" is the 32-bit reg, which sees only
# that.
registry() {
    local hive
    for hive in HKLM HKU; do
        rm -f "$work/$hive.reg"
        wine reg export "$hive" "$work/$hive.reg" /reg:64 /y >/dev/null 2>&1 || true
        iconv -f UTF-16LE -t UTF-8 "$work/$hive.reg" | tr -d '\r' || true
    done
}
# The keys of the installation in one hive: HKEY_LOCAL_MACHINE, or HKEY_USERS for the users'
# own (the current user's among them), as regedit exports them.
keys() {
    registry | grep -i "^\[$1\\\\.*kalkula" || true
}
leftovers() {
    find "$drive" -iname '*kalkula*' 2>/dev/null || true
    registry | grep -i 'kalkula' || true
}

# start_from LINK CAPTION: the entry started as the shell starts it, and its window awaited.
start_from() {
    local window=
    wine start /unix "$1" >/dev/null 2>&1 &
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.2
    done
    if [ -n "$window" ]; then
        echo "ok: '$(basename "$1")' opens the window '$2'"
    else
        fail "'$1' opens no window '$2'"
    fi
    # Everything the prefix runs ends, the program with it.
    wineserver -k 2>/dev/null || true
    wait
    for _ in $(seq 100); do
        [ -z "$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null || true)" ] && break
        sleep 0.2
    done
}

# check_install MODE FOLDER MENU HIVE OTHER_HIVE: an installation for MODE (AllUsers or
# CurrentUser) in FOLDER with its Start-menu folder MENU, its keys in HIVE and none in OTHER_HIVE,
# then its uninstallation.
check_install() {
    local mode=$1 folder=$2 menu=$3 hive=$4 other=$5
    echo "== installing for $mode"
    wine "$installer" /S "/$mode"
    # shellcheck disable=SC2086 # one program's name a word
    for file in $executables README.txt LICENSE.txt THIRD-PARTY.txt \
        licenses/LGPL-3.txt licenses/GPL-3.txt licenses/OFL-1.1.txt Odinstalovat.exe; do
        [ -f "$folder/$file" ] && echo "ok: $folder/$file" || fail "not installed: $folder/$file"
    done
    local found
    found=$(find "$drive" -iname "$first.exe" | grep -v "^$folder/$first.exe\$" || true)
    [ -z "$found" ] || fail "installed elsewhere too: $found"
    local program caption
    # (Read from a descriptor of its own: what the loop starts must not read the list.)
    while IFS=$'\t' read -r -u 3 program _; do
        caption=$(sed -n 's/^caption=//p' "$build/programs/$program.form")
        start_from "$menu/$caption.lnk" "$caption"
    done 3<"$build/programs.txt"
    [ -f "$menu/Odinstalovat Kalkulačky.lnk" ] && echo "ok: the uninstaller's entry" \
        || fail "no entry 'Odinstalovat Kalkulačky' in $menu"
    local own
    own=$(keys "$hive")
    grep -q 'Uninstall\\Kalkulacky\]' <<<"$own" && echo "ok: in the list of programs of $hive" \
        || fail "no uninstall entry in $hive: $own"
    grep -qiE 'Software\\(Wow6432Node\\)?Kalkulačky\\Kalkulacky\]' <<<"$own" && echo "ok: the folder is kept in $hive" \
        || fail "no key of the folder in $hive: $own"
    [ -z "$(keys "$other")" ] || fail "keys written to $other: $(keys "$other")"

    # The uninstaller copies itself away and runs from there: its end is the end of everything
    # in the prefix, which the Wine server waits for.
    wine "$folder/Odinstalovat.exe" /S "/$mode" || fail "no uninstaller in $folder"
    wineserver -w
    # On a busy machine the folder has been seen still there right after the server ended; the
    # check gives the deletions a minute.
    local left deadline=$((SECONDS + 60))
    while left=$(leftovers); [ -n "$left" ] && [ $SECONDS -lt $deadline ]; do
        sleep 1
    done
    [ -z "$left" ] && echo "ok: nothing left after uninstalling" || fail "left after uninstalling: $left"
}

[ -z "$(leftovers)" ] || { echo "the fresh Wine prefix holds an installation:" >&2; leftovers >&2; exit 1; }

# The installer speaks Czech: its window is "Instalace Kalkulačky".
wine "$installer" >/dev/null 2>&1 &
window=
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "^Instalace Kalkulačky\$" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] && echo "ok: the installer's window is Czech" || fail "no window 'Instalace Kalkulačky'"
wineserver -k 2>/dev/null || true
wait

# Installing for the current user needs no administrator: the installer asks for the highest
# rights the user has, not for an administrator's.
manifest=$(wrestool -x --raw -t 24 "$installer" 2>/dev/null || true)
grep -q 'level="highestAvailable"' <<<"$manifest" && echo "ok: the installer runs with the user's rights" \
    || fail "the installer's manifest asks for: $(grep -o 'level="[^"]*"' <<<"$manifest")"

check_install AllUsers "$drive/$program_files/Kalkulačky" \
    "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Kalkulačky" \
    HKEY_LOCAL_MACHINE HKEY_USERS
check_install CurrentUser "$user_dir/AppData/Local/Programs/Kalkulačky" \
    "$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kalkulačky" \
    HKEY_USERS HKEY_LOCAL_MACHINE
exit $((failures > 0))
