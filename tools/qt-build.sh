#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures, builds and installs a Qt source tree into a prefix of the cache, which it marks
# complete; the build tree goes afterwards. What the platform's own script decided (the
# toolchain, the options) comes as CMake options.
#   tools/qt-build.sh LABEL SOURCE BUILD_DIR PREFIX [CMAKE_OPTION...]
set -euo pipefail
label=$1 source_dir=$2 build_dir=$3 prefix=$4
shift 4
jobs=$(nproc 2>/dev/null || echo 2)
# The host's Qt, whose moc, rcc and uic the cross Qt runs, where it says it is installed; the
# cross Qt records both paths, so a project built with it need not name them.
host_prefix=$(qtpaths6 --query QT_INSTALL_PREFIX)
host_cmake=$(qtpaths6 --query QT_INSTALL_LIBS)/cmake
echo "$label: configuring Qt (about a minute)" >&2
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH="$host_prefix" -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
    "$@" > "$build_dir/configure.log" 2>&1 \
    || { tail -40 "$build_dir/configure.log" >&2; exit 1; }
echo "$label: building Qt with $jobs jobs (minutes on many cores, up to half an hour on 2;" \
    "it is cached afterwards)" >&2
# Ninja's status line, one in every hundred, is the progress report.
if ! cmake --build "$build_dir" --parallel "$jobs" 2>&1 | tee "$build_dir/build.log" \
    | awk -v label="$label" '/^\[[0-9]+\/[0-9]+\]/ { if (++n % 100 == 0) { print label ": Qt " $1; fflush() } }' >&2
then
    grep -m5 -A8 "error:" "$build_dir/build.log" >&2
    echo "$label: the Qt build failed; its log is $build_dir/build.log" >&2
    exit 1
fi
cmake --install "$build_dir" > "$build_dir/install.log"
touch "$prefix/.complete"
rm -rf "$build_dir"
echo "$label: Qt installed in $prefix" >&2
