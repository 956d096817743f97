#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a static Qt for Windows from Debian's own qt6-base source package, at exactly the version
# of the installed qt6-base-dev (whose moc, rcc and uic it then uses), and installs it into a cache
# keyed by that version, the architecture and everything below that changes the result.
#   windows/build-qt.sh ARCH    (x86_64 | i686)   prints the install prefix on its last line
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
arch=$1
jobs=$(nproc 2>/dev/null || echo 2)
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
echo "windows: configuring static Qt for $arch (about half a minute)" >&2
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/share/kalkulacky/toolchain-$arch.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${options[@]}" > "$build_dir/configure.log" 2>&1 \
    || { tail -40 "$build_dir/configure.log" >&2; exit 1; }
echo "windows: building static Qt for $arch with $jobs jobs (some 5 minutes on 15 cores," \
    "half an hour on 2; it is cached afterwards)" >&2
# Ninja's status line, one in every hundred, is the progress report.
if ! cmake --build "$build_dir" --parallel "$jobs" 2>&1 | tee "$build_dir/build.log" \
    | awk '/^\[[0-9]+\/[0-9]+\]/ { if (++n % 100 == 0) { print "windows: Qt " $1; fflush() } }' >&2
then
    grep -m5 -A8 "error:" "$build_dir/build.log" >&2
    echo "windows: the Qt build failed; its log is $build_dir/build.log" >&2
    exit 1
fi
cmake --install "$build_dir" > "$build_dir/install.log"
touch "$prefix/.complete"
rm -rf "$build_dir"
echo "windows: static Qt for $arch installed in $prefix" >&2
echo "$prefix"
