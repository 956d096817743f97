#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fetches Debian's own qt6-base source package at the version given (by default that of the
# installed qt6-base-dev) into the shared cache, once per machine.
#   tools/qt-source.sh [VERSION]    prints the unpacked source folder on its last line
set -euo pipefail
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kalkulacky
version=${1:-$(dpkg-query -W -f='${Version}' qt6-base-dev)}

# The source comes through a private apt configuration, so the system's own sources stay as they
# are: a deb-src line for the suites the system uses, its lists and cache under our cache.
source_dir=$cache/src/qt6-base-$version
if [ ! -f "$source_dir/.complete" ]; then
    echo "qt-source: fetching Debian's qt6-base $version source (once per machine)" >&2
    apt_dir=$cache/apt
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$cache/src"
    cat > "$apt_dir/sources.list" <<SOURCES
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
SOURCES
    # As root, apt would hand the download to its unprivileged user, who cannot write our cache.
    apt_options=(-o APT::Sandbox::User="$(id -un)" -o Dir::Etc::sourcelist="$apt_dir/sources.list" -o Dir::Etc::sourceparts=-
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
        -o Debug::NoLocking=1)
    apt-get "${apt_options[@]}" update -qq
    work=$(mktemp -d "$cache/src/fetch.XXXXXX")
    (cd "$work" && apt-get "${apt_options[@]}" source -qq "qt6-base=$version" >&2)
    rm -rf "$source_dir"
    mv "$work"/qt6-base-*/ "$source_dir"
    rm -rf "$work"
    touch "$source_dir/.complete"
fi

echo "$source_dir"
