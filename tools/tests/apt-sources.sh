#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/apt-sources.sh on a table of apt configurations: each case writes a sources.list and a
# sources.list.d/ of its own and compares what the script prints with what apt would use.
set -euo pipefail
script=$(cd "$(dirname "$0")/.." && pwd)/apt-sources.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
key=/usr/share/keyrings/debian-archive-keyring.gpg

# check NAME EXPECTED: runs the script on the case's folder, then starts the next case afresh.
check() {
    local actual
    actual=$("$script" "$work/etc" 2>&1) || actual+=$'\n'"(exit status $?)"
    if [ "$actual" = "$2" ]; then
        echo "PASS: $1"
    else
        echo "FAIL: $1"
        diff <(echo "$2") <(echo "$actual") | sed 's/^/    /' || true
        failed=1
    fi
    rm -rf "$work/etc"
    mkdir -p "$work/etc/sources.list.d"
}
mkdir -p "$work/etc/sources.list.d"
# file NAME: the case's file of that name, from standard input.
file() { cat > "$work/etc/$1"; }

file sources.list <<'SOURCES'
# The main archive
deb http://deb.example/debian bookworm main contrib non-free-firmware

deb-src http://deb.example/debian bookworm main
deb [arch=amd64 signed-by=/etc/apt/keyrings/a.gpg] http://a.example/debian bookworm-updates main # updates
deb [ arch=amd64,i386 signed-by=/etc/apt/keyrings/b.gpg ] http://b.example/debian bookworm main
deb [trusted=yes] http://c.example/debian stable main
#deb http://commented.example/debian bookworm main
SOURCES
check "one-line entries: comments, deb-src, options in brackets" \
"deb http://deb.example/debian bookworm main contrib non-free-firmware
deb [signed-by=/etc/apt/keyrings/a.gpg] http://a.example/debian bookworm-updates main
deb [signed-by=/etc/apt/keyrings/b.gpg] http://b.example/debian bookworm main
deb http://c.example/debian stable main"

file sources.list </dev/null
file sources.list.d/debian.sources <<SOURCES
# As Debian 13 installs it
Types: deb
URIs: http://deb.example/debian
Suites: trixie trixie-updates
Components: main non-free-firmware
Signed-By: $key

Types: deb deb-src
URIs: http://security.example/debian-security
Suites: trixie-security
Components: main
Signed-By: $key
SOURCES
check "deb822 stanzas: every suite, with the components and the keyring" \
"deb [signed-by=$key] http://deb.example/debian trixie main non-free-firmware
deb [signed-by=$key] http://deb.example/debian trixie-updates main non-free-firmware
deb [signed-by=$key] http://security.example/debian-security trixie-security main"

file sources.list.d/mirrors.sources <<'SOURCES'
Types: deb
URIs: http://one.example/debian
  http://two.example/debian
Suites: bookworm
  bookworm-backports
Components: main
SOURCES
check "deb822 values on continuation lines" \
"deb http://one.example/debian bookworm main
deb http://one.example/debian bookworm-backports main
deb http://two.example/debian bookworm main
deb http://two.example/debian bookworm-backports main"

file sources.list.d/mixed.sources <<'SOURCES'
Types: deb
URIs: http://off.example/debian
Suites: bookworm bookworm-updates
Components: main
Enabled: no

# only sources
Types: deb-src
URIs: http://src.example/debian
Suites: bookworm
Components: main

Types: deb
URIs: http://on.example/debian
Suites: bookworm
Components: main contrib
Enabled: yes
SOURCES
check "deb822: disabled and source-only stanzas left out" \
"deb http://on.example/debian bookworm main contrib"

file sources.list <<'SOURCES'
deb http://list.example/debian bookworm main
SOURCES
file sources.list.d/extra.list <<'SOURCES'
deb http://extra.example/debian bookworm-backports main
SOURCES
file sources.list.d/debian.sources <<'SOURCES'
Types: deb
URIs: http://sources.example/debian
Suites: bookworm bookworm-updates
Components: main
SOURCES
file sources.list.d/notes.txt <<'SOURCES'
deb http://ignored.example/debian bookworm main
SOURCES
check ".list and .sources side by side, other files ignored" \
"deb http://list.example/debian bookworm main
deb http://extra.example/debian bookworm-backports main
deb http://sources.example/debian bookworm main
deb http://sources.example/debian bookworm-updates main"

check "no sources at all" ""
exit "$failed"
