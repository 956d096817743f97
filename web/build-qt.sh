#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a static Qt for WebAssembly from Debian's own qt6-base source package, at the version of
# the installed qt6-base-dev (whose moc, rcc and uic it then uses), with Debian's emscripten, and
# installs it into a cache keyed by that version, emscripten's and everything below that changes
# the result.
#   web/build-qt.sh    prints the install prefix on its last line
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
. "$here/emsdk.sh"

# The modules and features of the Windows Qt, with WebGL (OpenGL ES) kept: the wasm platform
# draws through it. Threads stay off, so the pages need no cross-origin isolation headers.
# Asyncify is not built in: the toolkit looks for it when the page runs, so each program is
# linked with it or without it (web/web.cmake).
options=(
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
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
"$here/../tools/qt-build.sh" web "qt-$version-wasm-$key" "$version" -- "${options[@]}"
