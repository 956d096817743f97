#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a static Qt for WebAssembly from Debian's own qt6-base source package, at the version of
# the installed qt6-base-dev (whose moc, rcc and uic it then uses), with Debian's emscripten, and
# installs it into a cache keyed by that version, emscripten's and everything below that changes
# the result.
#   web/build-qt.sh    prints the install prefix on its last line
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kalkulacky
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
. "$here/emsdk.sh"

# The modules and features of the Windows Qt, with WebGL (OpenGL ES) kept: the wasm platform
# draws through it. Threads stay off, so the pages need no cross-origin isolation headers;
# Asyncify lets a modal box's exec() wait on a page, where nothing else could return to it.
options=(
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DQT_QMAKE_DEVICE_OPTIONS=QT_EMSCRIPTEN_ASYNCIFY=1
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_thread=OFF -DFEATURE_optimize_size=ON
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
    -DFEATURE_icu=OFF -DFEATURE_openssl=OFF -DFEATURE_tabletevent=OFF -DFEATURE_sql_sqlite=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_freetype=ON
)
key=$(printf '%s\n' "$version" "$emscripten_version" "${options[@]}" | sha256sum | cut -c1-12)
prefix=$cache/qt-$version-wasm-$key

# One builder per key at a time, as for Windows; the marker is written last.
mkdir -p "$cache"
exec 9>"$prefix.lock"
if ! flock -n 9; then
    echo "web: another build of this Qt is running; waiting for it" >&2
    flock 9
fi
if [ -f "$prefix/.complete" ]; then
    echo "web: WebAssembly Qt $version is cached in $prefix" >&2
    echo "$prefix"
    exit 0
fi

source_dir=$("$here/../tools/qt-source.sh" "$version" | tail -n1)

build_dir=$cache/build/qt-$version-wasm-$key
rm -rf "$build_dir" "$prefix"
mkdir -p "$build_dir"
"$here/../tools/qt-build.sh" web "$source_dir" "$build_dir" "$prefix" "${options[@]}"
echo "$prefix"
