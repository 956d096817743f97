#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fetches and unpacks Debian's qt6-base source package, at the version given, into a cache keyed
# by that version, and with patches given, a copy of it with them applied, keyed by them too:
#   tools/qt-source.sh VERSION [PATCH...]      prints the source folder on its last line
# The source lines are this system's own binary sources as deb-src, in a private apt
# configuration under the cache, so the system's own configuration stays as it is. One fetch
# runs at a time; a folder is taken only once its marker says it was unpacked whole.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/qt-env.sh"
version=$1
shift
patches=("$@")
cache=$kalkulacky_cache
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
[ ${#patches[@]} -gt 0 ] || { echo "$source_dir"; exit 0; }
# The unpacked source stays as Debian ships it; the patched copy is made once per set of patches.
# A patch that no longer applies stops the build with patch's own message.
patched=$source_dir+$(cat "${patches[@]}" | sha256sum | cut -c1-12)
exec 8>"$patched.lock"
flock 8
if [ ! -f "$patched/.complete" ]; then
    rm -rf "$patched.partial" "$patched"
    cp -a "$source_dir" "$patched.partial"
    rm -f "$patched.partial/.complete"
    for file in "${patches[@]}"; do
        echo "qt-source: applying $(basename "$file")" >&2
        patch -d "$patched.partial" -p1 --forward --batch --no-backup-if-mismatch -s < "$file" >&2 \
            || { echo "qt-source: $file does not apply to qt6-base $version" >&2; exit 1; }
    done
    mv "$patched.partial" "$patched"
    touch "$patched/.complete"
fi
echo "$patched"
