#!/bin/bash
# SPDX-License-Identifier: MIT
# The NSIS installer as a Windows user takes it, in a fresh 64-bit Wine prefix of its own with a
# Czech locale: installed silently for all users (as an administrator) into the Program Files
# folder of its architecture, each program started from its Start-menu entry until its window
# shows, uninstalled without a trace in the files or in the registry (read through Wine's own
# reg); then the same for the current user alone, under the user's own folders and keys. Then
# with a program running: neither the uninstaller (silently, as a script starts it from its folder
# or from the list of programs, or through its pages) nor a silent reinstall may end without error
# having left or kept its files; the uninstaller's pages ask to close the program; the uninstaller
# started from its folder with no option removes its own installation, all of it by the time it
# ends; and an installer of an earlier version, in the other mode, is upgraded into one
# installation of this one.
# The installer's window is Czech. Needs DISPLAY (an X server with a window manager).
#   test-installer.sh BUILD_DIR
set -eEuo pipefail
# A step that fails ends the test; the report says which, since most steps' output is kept quiet.
trap 'echo "FAIL: line $LINENO: \"$BASH_COMMAND\" ended with status $?" >&2' ERR
build=$1
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# Wine's menu builder would copy the installer's start-menu entries into the host's menus.
export WINEDLLOVERRIDES=winemenubuilder.exe=d
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
(cd "$build" && cpack -G NSIS -B "$work/package" >/dev/null)
installer=$(ls "$work"/package/kalkulacky-*-win*.exe)
# An earlier version, which also installed a file that this one does not.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
earlier_version=0.9.0
cat >"$work/earlier.cmake" <<'CMAKE'
file(WRITE "${CPACK_TEMPORARY_DIRECTORY}/ZMENY.txt" "0.9.0\r\n")
CMAKE
suffix=${installer##*-}
(cd "$build" && cpack -G NSIS -B "$work/earlier" -D CPACK_PACKAGE_VERSION=$earlier_version \
    -D CPACK_PACKAGE_FILE_NAME=kalkulacky-$earlier_version-${suffix%.exe} \
    -D CPACK_PRE_BUILD_SCRIPTS="$work/earlier.cmake" >/dev/null)
earlier=$work/earlier/kalkulacky-$earlier_version-$suffix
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
wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; false; }
# keep_server: the prefix's Wine server, once the one before has ended, kept running until the
# test ends it. Debian's starts with -p0, ending as the last program ends, and a command that
# connects in that moment is dropped before its program runs ("wine client error:0: recvmsg:
# Connection reset by peer", status 1; seen under Wine 10). Ten minutes idle: the test was killed.
keep_server() {
    wineserver -w
    wineserver -p600
}
keep_server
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

# open_window FILE CAPTION: the program or entry started as the shell starts it, and its window
# awaited.
open_window() {
    # (Microseconds: the locale's decimal separator may be a comma.)
    local window= start=${EPOCHREALTIME/[.,]/} tenths
    wine start /unix "$1" >/dev/null 2>&1 &
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.2
    done
    if [ -n "$window" ]; then
        tenths=$(((${EPOCHREALTIME/[.,]/} - start) / 100000))
        echo "ok: '$(basename "$1")' opens the window '$2' ($((tenths / 10)).$((tenths % 10)) s)"
    else
        fail "'$1' opens no window '$2'"
    fi
}
# end_programs CAPTION: everything the prefix runs ends, the program with the window CAPTION too.
end_programs() {
    wineserver -k 2>/dev/null || true
    wait
    keep_server
    for _ in $(seq 100); do
        [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)" ] && break
        sleep 0.2
    done
}
# start_from LINK CAPTION: the entry's window opens; then it ends.
start_from() {
    open_window "$1" "$2"
    end_programs "$2"
}

# shellcheck disable=SC2206 # one program's name a word
installed_files=($executables README.txt LICENSE.txt THIRD-PARTY.txt
    licenses/LGPL-3.txt licenses/GPL-3.txt licenses/OFL-1.1.txt Odinstalovat.exe Odinstalovat.dat)
# caption PROGRAM: its window's caption, which is also its Start-menu entry's name.
caption() {
    sed -n 's/^caption=//p' "$build/programs/$1.form"
}
links=()
while IFS=$'\t' read -r program _; do
    links+=("$(caption "$program").lnk")
done <"$build/programs.txt"
links+=("Odinstalovat Kalkulačky.lnk")
# The entries in the lists of programs, all users' and each user's; entry_values the lines of
# their values.
entries() {
    registry | grep -ic 'Uninstall\\Kalkulacky\]' || true
}
entry_values() {
    registry | awk '/^\[/ { own = tolower($0) ~ /uninstall\\kalkulacky\]$/; next } own'
}
# check_whole FOLDER MENU VERSION WHAT: one installation of VERSION, whole: its files, its
# Start-menu entries and its one entry in the lists of programs; WHAT says after what.
check_whole() {
    local folder=$1 menu=$2 version=$3 what=$4 missing= file link count
    for file in "${installed_files[@]}"; do
        [ -f "$folder/$file" ] || missing+=" $folder/$file"
    done
    for link in "${links[@]}"; do
        [ -f "$menu/$link" ] || missing+=" $menu/$link"
    done
    count=$(entries)
    [ "$count" -eq 1 ] || missing+=" (entries in the lists of programs: $count, not 1)"
    entry_values | grep -q "^\"DisplayVersion\"=\"$version\"\$" || missing+=" (the entry's version $version)"
    [ -z "$missing" ] && echo "ok: one whole installation of $version $what" \
        || fail "not one whole installation of $version $what:$missing"
}
# uninstall_all: the uninstallers the lists of programs name, run as Windows runs them; the
# status of the last that failed, if one did.
uninstall_all() {
    local command program status=0
    while read -r command; do
        program=${command#\"}
        # (Its options split as the command line would.)
        # shellcheck disable=SC2086
        wine "${program%%\"*}" ${command##*\" } </dev/null || status=$?
    done < <(entry_values | sed -n 's/^"QuietUninstallString"="\(.*\)"$/\1/p' |
        sed 's/\\\\/\\/g; s/\\"/"/g')
    return $status
}
# check_nothing_left WHAT: the prefix holds nothing of the programs, the moment the uninstaller
# has ended.
check_nothing_left() {
    local left
    left=$(leftovers)
    [ -z "$left" ] && echo "ok: nothing left $1" || fail "left $1: $left"
}

# check_install MODE FOLDER MENU HIVE OTHER_HIVE: an installation for MODE (AllUsers or
# CurrentUser) in FOLDER with its Start-menu folder MENU, its keys in HIVE and none in OTHER_HIVE,
# then its uninstallation.
check_install() {
    local mode=$1 folder=$2 menu=$3 hive=$4 other=$5
    echo "== installing for $mode"
    wine "$installer" /S "/$mode"
    for file in "${installed_files[@]}"; do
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

    wine "$folder/Odinstalovat.exe" /S "/$mode" || fail "the uninstaller in $folder ended with status $?"
    check_nothing_left "after uninstalling"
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
end_programs "Instalace Kalkulačky"

# Installing for the current user needs no administrator: the installer asks for the highest
# rights the user has, not for an administrator's.
manifest=$(wrestool -x --raw -t 24 "$installer" 2>/dev/null || true)
grep -q 'level="highestAvailable"' <<<"$manifest" && echo "ok: the installer runs with the user's rights" \
    || fail "the installer's manifest asks for: $(grep -o 'level="[^"]*"' <<<"$manifest")"

all_users=$drive/$program_files/Kalkulačky
all_users_menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Kalkulačky"
current_user=$user_dir/AppData/Local/Programs/Kalkulačky
current_user_menu="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kalkulačky"
check_install AllUsers "$all_users" "$all_users_menu" HKEY_LOCAL_MACHINE HKEY_USERS
check_install CurrentUser "$current_user" "$current_user_menu" HKEY_USERS HKEY_LOCAL_MACHINE

# The uninstaller's pages, read through the window texts of the build's helper, its keys pressed
# on the X server.
uninstaller_title="Odinstalace Kalkulačky"
# texts: each window of the uninstaller, "window XID CAPTION", then the texts of its controls.
texts() {
    wine "$build/bin/window-texts.exe" "$uninstaller_title" 2>/dev/null | tr -d '\r' || true
}
# showing TEXT: the X window of the uninstaller's that shows TEXT, if one does.
showing() {
    texts | awk -v text="$1" '/^window / { window = $2 } index($0, text) { print window; exit }'
}
# await_text TEXT: the X window of the uninstaller's that shows TEXT, once one does (a minute).
await_text() {
    local deadline=$((SECONDS + 60)) window
    while [ $SECONDS -lt $deadline ]; do
        window=$(showing "$1")
        [ -n "$window" ] && { echo "$window"; return 0; }
        sleep 0.5
    done
    return 1
}
# press TEXT KEY: the key pressed in the window that shows TEXT, activated as a click on it
# would, and again while the window shows it (a window shows its text a moment before it takes
# keys), for a minute at most.
press() {
    local deadline=$((SECONDS + 60)) window
    window=$(showing "$1")
    while [ -n "$window" ] && [ $SECONDS -lt $deadline ]; do
        timeout 20 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
        xdotool key --clearmodifiers "$2"
        sleep 1
        window=$(showing "$1")
    done
}
# click BUTTON: the uninstaller's enabled button that says BUTTON clicked with the mouse, once
# there is one (a minute); false if none comes.
click() {
    local deadline=$((SECONDS + 60)) where
    while [ $SECONDS -lt $deadline ]; do
        where=$(wine "$build/bin/window-texts.exe" --where "$uninstaller_title" "$1" 2>/dev/null | tr -d '\r')
        if [ -n "$where" ]; then
            # shellcheck disable=SC2086 # X and Y
            xdotool mousemove $where click 1
            return 0
        fi
        sleep 0.5
    done
    return 1
}
# start_uninstaller FOLDER: the uninstaller started from the folder with no option, as a person
# starts it; its status is in $work/status once it has ended.
start_uninstaller() {
    rm -f "$work/status"
    {
        local status=0
        wine "$1/Odinstalovat.exe" >/dev/null 2>&1 || status=$?
        echo $status >"$work/status"
    } &
}
# confirm: the first page, confirmed with its button Odinstalovat.
confirm() {
    local page="Odinstalaci spustíte kliknutím na tlačítko Odinstalovat."
    if await_text "$page" >/dev/null; then
        echo "ok: the uninstaller's first page"
        click "&Odinstalovat"
    else
        fail "no first page of the uninstaller: $(texts)"
    fi
}
# await_page TEXT WHAT: the last page says TEXT.
await_page() {
    if await_text "$1" >/dev/null; then
        echo "ok: the last page says '$1' $2"
    else
        fail "the last page does not say '$1' $2: $(texts)"
    fi
}
# close_page BUTTON: the last page's button (Zavřít; Storno after a failure, where Zavřít stays
# disabled) ends the uninstaller, clicked again while it runs, should the page have shown the
# button a moment before it took clicks; $status is then its status, or "running" after a minute.
close_page() {
    local deadline=$((SECONDS + 60))
    while [ ! -s "$work/status" ] && [ $SECONDS -lt $deadline ]; do
        click "$1" || break
        sleep 1
    done
    status=$(cat "$work/status" 2>/dev/null || echo running)
}
succeeded="Odinstalace byla úspěšně dokončena."
failed="Odinstalace nebyla úspěšně dokončena."
close_programs="Zavřete prosím tyto programy:"

# check_running MODE FOLDER MENU: with a program of the installation running, a silent reinstall
# fails, and so does the uninstaller, silently (started from its folder, as a script starts it,
# and as the list of programs says) and through its pages, where it asks to close the program:
# each leaves the installation whole. Once the program ends (closed while the pages ask), the
# uninstaller started from the folder with no option (the mode chosen otherwise for an
# administrator is all users) removes it all; and again with no program running.
check_running() {
    local mode=$1 folder=$2 menu=$3 status program_caption
    program_caption=$(caption "$first")
    echo "== a program of the installation for $mode running"
    wine "$installer" /S "/$mode"
    open_window "$folder/$first.exe" "$program_caption"
    status=0
    wine "$installer" /S "/$mode" || status=$?
    [ $status -ne 0 ] && echo "ok: a silent reinstall fails (status $status)" \
        || fail "a silent reinstall over the running program ends with status 0"
    check_whole "$folder" "$menu" "$version" "after the reinstall that failed"
    status=0
    wine "$folder/Odinstalovat.exe" /S || status=$?
    [ $status -ne 0 ] && echo "ok: a silent uninstall fails (status $status)" \
        || fail "a silent uninstall with the program running ends with status 0"
    check_whole "$folder" "$menu" "$version" "after the uninstall that failed"
    status=0
    uninstall_all || status=$?
    [ $status -ne 0 ] && echo "ok: the list of programs' silent uninstall fails (status $status)" \
        || fail "the list of programs' silent uninstall with the program running ends with status 0"
    check_whole "$folder" "$menu" "$version" "after the list's uninstall that failed"

    echo "== the uninstaller's pages, the program running"
    start_uninstaller "$folder"
    confirm
    if await_text "$close_programs" >/dev/null; then
        texts | grep -qxF "$program_caption" && echo "ok: the uninstaller asks to close '$program_caption'" \
            || fail "the uninstaller asks to close programs, not '$program_caption': $(texts)"
        click Storno
    else
        fail "the uninstaller does not ask to close the program: $(texts)"
    fi
    await_page "$failed" "after Storno"
    texts | grep -qF "$succeeded" && fail "the uninstaller reports success with the program running"
    close_page Storno
    [[ $status =~ ^[1-9][0-9]*$ ]] && echo "ok: the uninstaller ends with status $status" \
        || fail "the uninstaller ends with status $status with the program running"
    check_whole "$folder" "$menu" "$version" "after Storno"

    start_uninstaller "$folder"
    confirm
    if await_text "$close_programs" >/dev/null; then
        wine "$build/bin/window-texts.exe" --close "$program_caption"
        # Enter: Opakovat, the default button (whose label is Wine's own), again while the
        # program's end has not yet freed its file, as a person would.
        press "$close_programs" Return
    else
        fail "the uninstaller does not ask to close the program: $(texts)"
    fi
    await_page "$succeeded" "once the program was closed"
    close_page "&Zavřít"
    [ "$status" = 0 ] && echo "ok: the uninstaller ends with status 0" \
        || fail "the uninstaller ends with status $status once the program was closed"
    check_nothing_left "after uninstalling through the pages, once the program was closed"

    echo "== the uninstaller's pages, no program running"
    wine "$installer" /S "/$mode"
    start_uninstaller "$folder"
    confirm
    await_page "$succeeded" "with no program running"
    close_page "&Zavřít"
    [ "$status" = 0 ] && echo "ok: the uninstaller ends with status 0" \
        || fail "the uninstaller ends with status $status with no program running"
    check_nothing_left "after uninstalling through the pages"

    echo "== the uninstaller silently, once the program ended"
    wine "$installer" /S "/$mode"
    wine "$folder/Odinstalovat.exe" /S || fail "the uninstaller ends with status $? once the program ended"
    check_nothing_left "after uninstalling with no option, once the program ended"
}
check_running CurrentUser "$current_user" "$current_user_menu"

# check_upgrade FROM TO FOLDER MENU: the earlier version installed for FROM, then this one for TO:
# one installation of this version in FOLDER, none of the earlier one's files anywhere; its
# uninstaller leaves nothing.
check_upgrade() {
    local from=$1 to=$2 folder=$3 menu=$4 old
    echo "== $earlier_version for $from, then $version for $to"
    wine "$earlier" /S "/$from"
    [ "$(entries)" -eq 1 ] && [ -n "$(find "$drive" -name ZMENY.txt)" ] \
        && echo "ok: $earlier_version installed" || fail "$earlier_version not installed"
    wine "$installer" /S "/$to" || fail "installing $version over $earlier_version ended with status $?"
    check_whole "$folder" "$menu" "$version" "over $earlier_version"
    old=$( (find "$drive" -name ZMENY.txt; find "$drive" -name "$first.exe") | grep -v "^$folder/$first.exe\$" || true)
    [ -z "$old" ] && echo "ok: nothing of $earlier_version left" || fail "left of $earlier_version: $old"
    uninstall_all || fail "the list of programs' uninstall ended with status $?"
    check_nothing_left "after uninstalling the upgrade"
}
check_upgrade CurrentUser AllUsers "$all_users" "$all_users_menu"
check_upgrade AllUsers CurrentUser "$current_user" "$current_user_menu"
exit $((failures > 0))
