#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a static Qt for WebAssembly from Debian's own qt6-base source package, at the version of
# the installed qt6-base-dev (whose moc, rcc and uic it then uses), with Debian's emscripten and
# the options and patches of tools/qt-options.sh, and installs it into a cache keyed by that
# version, emscripten's and everything that changes the result.
#   web/build-qt.sh    prints the install prefix on its last line
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tools/qt-env.sh"
. "$here/emsdk.sh"
. "$here/../tools/qt-options.sh" web
key=$( (printf '%s\n' "$qt_version" "$emscripten_version" "${qt_options[@]}"
    cat "${qt_patches[@]}") | sha256sum | cut -c1-12)
"$here/../tools/qt-build.sh" web "qt-$qt_version-wasm-$key" "$qt_version" \
    "${qt_patches[@]}" -- "${qt_options[@]}"
