#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a static Qt for Windows from Debian's own qt6-base source package, at exactly the version
# of the installed qt6-base-dev (whose moc, rcc and uic it then uses), with the options and
# patches of tools/qt-options.sh, and installs it into a cache keyed by that version, the
# architecture and everything that changes the result.
#   windows/build-qt.sh ARCH    (x86_64 | i686)   prints the install prefix on its last line
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
arch=$1
. "$here/../tools/qt-env.sh"
. "$here/../tools/qt-options.sh" windows
# The key: the version, the architecture, the options, the patches and the toolchain's settings
# (its comments change nothing built).
key=$( (printf '%s\n' "$qt_version" "$arch" "${qt_options[@]}"
    cat "${qt_patches[@]}"
    grep -hv '^[[:space:]]*#' "$here/toolchain-$arch.cmake" "$here/mingw.cmake") \
    | sha256sum | cut -c1-12)
"$here/../tools/qt-build.sh" windows "qt-$qt_version-$arch-$key" "$qt_version" \
    "$here/toolchain-$arch.cmake" "$here/mingw.cmake" "${qt_patches[@]}" -- "${qt_options[@]}"
