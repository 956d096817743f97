#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fetches and unpacks Debian's qt6-base source package, at the version given or else at that of
# the installed qt6-base-dev, into a cache keyed by that version:
#   tools/qt-source.sh [VERSION]      prints the unpacked source folder on its last line
# The source lines are this system's own binary sources as deb-src, in a private apt
# configuration under the cache, so the system's own configuration stays as it is. One fetch
# runs at a time; a folder is taken only once its marker says it was unpacked whole.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
version=${1:-$(dpkg-query -W -f='${Version}' qt6-base-dev)}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kalkulacky
source_dir=$cache/src/qt6-base-$version
mkdir -p "$cache/src"
exec 9>"$source_dir.lock"
flock 9
if [ ! -f "$source_dir/.complete" ]; then
    echo "qt-source: fetching Debian's qt6-base $version source (once per machine)" >&2
    sources=$("$here/apt-sources.sh" | sed 's/^deb /deb-src /')
    [ -n "$sources" ] || { echo "qt-source: this system has no apt sources" >&2; exit 1; }
    # The lists are kept per set of sources.
    apt_dir=$cache/apt-$(sha256sum <<<"$sources" | cut -c1-12)
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
    printf '%s\n' "$sources" > "$apt_dir/sources.list"
    # As root, apt would hand the download to its unprivileged user, who cannot write our cache.
    # Locking is off: the private lists and cache are used under the lock above only.
    apt_options=(-o APT::Sandbox::User="$(id -un)" -o Dir::Etc::sourcelist="$apt_dir/sources.list"
        -o Dir::Etc::sourceparts="$apt_dir/parts" -o Dir::State::Lists="$apt_dir/lists"
        -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1)
    apt-get "${apt_options[@]}" update -qq
    work=$source_dir.partial
    rm -rf "$work" "$source_dir"
    mkdir -p "$work"
    (cd "$work" && apt-get "${apt_options[@]}" source -qq "qt6-base=$version" >&2)
    mv "$work"/qt6-base-*/ "$source_dir"
    rm -rf "$work"
    touch "$source_dir/.complete"
fi
echo "$source_dir"
