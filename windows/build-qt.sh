#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a static Qt for Windows from Debian's own qt6-base source package, at exactly the version
# of the installed qt6-base-dev (whose moc, rcc and uic it then uses), and installs it into a cache
# keyed by that version, the architecture and everything below that changes the result.
#   windows/build-qt.sh ARCH    (x86_64 | i686)   prints the install prefix on its last line
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
arch=$1
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kalkulacky
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)

# Only Core, Gui, Widgets and Test, with Qt's bundled third-party code. The +dfsg repack drops
# Qt's copy of wintab.h, so tablet events stay off; without OpenGL, its run-time choice of an
# OpenGL library (dynamicgl) goes too; Direct2D stays on, because 6.4 does not link
# a Windows program without it.
options=(
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_dynamicgl=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_icu=OFF
    -DFEATURE_openssl=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_sql_sqlite=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_freetype=ON
)
# The key: the version, the architecture, the options and the toolchain's settings (its comments
# change nothing built).
key=$( (printf '%s\n' "$version" "$arch" "${options[@]}"
    grep -hv '^[[:space:]]*#' "$here/toolchain-$arch.cmake" "$here/mingw.cmake") \
    | sha256sum | cut -c1-12)
prefix=$cache/qt-$version-$arch-$key
if [ -f "$prefix/.complete" ]; then
    echo "windows: static Qt $version for $arch is cached in $prefix" >&2
    echo "$prefix"
    exit 0
fi

source_dir=$("$here/../tools/qt-source.sh" "$version" | tail -n1)

build_dir=$cache/build/qt-$version-$arch-$key
rm -rf "$build_dir" "$prefix"
mkdir -p "$build_dir" "$prefix/share/kalkulacky"
# Qt records its toolchain file; a copy in the prefix keeps the cache independent of this tree.
cp "$here/toolchain-$arch.cmake" "$here/mingw.cmake" "$prefix/share/kalkulacky/"
"$here/../tools/qt-build.sh" windows "$source_dir" "$build_dir" "$prefix" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/share/kalkulacky/toolchain-$arch.cmake" "${options[@]}"
echo "$prefix"
