#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Debian's own qt6-base source, at the given version, for another platform and installs it
# into the cache entry NAME, once: what the platform's own script decided (the options, and the
# key in NAME of all that changes the result) comes as arguments. Toolchain files, when given, are
# copied into the prefix and the first one is Qt's toolchain: Qt records its path, and the copy
# keeps the cache independent of the tree it was built from. Patches (files ending in .patch) are
# applied to a copy of the source (tools/qt-source.sh).
#   tools/qt-build.sh LABEL NAME VERSION [TOOLCHAIN_FILE...] [PATCH...] -- [CMAKE_OPTION...]
# prints the install prefix on its last line. KALKULACKY_QT_SOURCE, when set, is the source tree
# to build instead of Debian's, as it is (the tests build a small stand-in that way).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
label=$1 name=$2 version=$3
shift 3
toolchain=()
patches=()
while [ "$1" != "--" ]; do
    case "$1" in
    *.patch) patches+=("$1") ;;
    *) toolchain+=("$1") ;;
    esac
    shift
done
shift
. "$here/qt-env.sh"
cache=$kalkulacky_cache
prefix=$cache/$name

# One builder per entry at a time: another one waits here, then takes what the first installed.
# The marker is written last, so a build killed halfway is never taken for a finished one: the
# next builder removes what it left and starts again.
mkdir -p "$cache"
exec 9>"$prefix.lock"
if ! flock -n 9; then
    echo "$label: another build of this Qt is running; waiting for it" >&2
    flock 9
fi
if [ -f "$prefix/.complete" ]; then
    echo "$label: Qt $version is cached in $prefix" >&2
    echo "$prefix"
    exit 0
fi
source_dir=${KALKULACKY_QT_SOURCE:-$("$here/qt-source.sh" "$version" "${patches[@]}" | tail -n1)}

build_dir=$cache/build/$name
rm -rf "$build_dir" "$prefix"
mkdir -p "$build_dir"
options=("$@")
if [ ${#toolchain[@]} -gt 0 ]; then
    mkdir -p "$prefix/share/kalkulacky"
    cp "${toolchain[@]}" "$prefix/share/kalkulacky/"
    options=(-DCMAKE_TOOLCHAIN_FILE="$prefix/share/kalkulacky/$(basename "${toolchain[0]}")"
             "${options[@]}")
fi
jobs=$(nproc 2>/dev/null || echo 2)
# The host's Qt, whose moc, rcc and uic the cross Qt runs, where it says it is installed; the
# cross Qt records both paths, so a project built with it need not name them.
host_prefix=$(qtpaths6 --query QT_INSTALL_PREFIX)
host_cmake=$(qtpaths6 --query QT_INSTALL_LIBS)/cmake
echo "$label: configuring Qt (about a minute)" >&2
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH="$host_prefix" -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
    "${options[@]}" > "$build_dir/configure.log" 2>&1 \
    || { tail -40 "$build_dir/configure.log" >&2; exit 1; }
echo "$label: building Qt with $jobs jobs (minutes on many cores, up to half an hour on 2;" \
    "it is cached afterwards)" >&2
# Ninja's status line, one in every hundred, is the progress report.
if ! cmake --build "$build_dir" --parallel "$jobs" 2>&1 | tee "$build_dir/build.log" \
    | awk -v label="$label" '/^\[[0-9]+\/[0-9]+\]/ { if (++n % 100 == 0) { print label ": Qt " $1; fflush() } }' >&2
then
    grep -m5 -A8 "error:" "$build_dir/build.log" >&2 || tail -20 "$build_dir/build.log" >&2
    echo "$label: the Qt build failed; its log is $build_dir/build.log" >&2
    exit 1
fi
cmake --install "$build_dir" > "$build_dir/install.log"
touch "$prefix/.complete"
rm -rf "$build_dir"
echo "$label: Qt installed in $prefix" >&2
echo "$prefix"
