#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up Debian's emscripten for Qt and for the programs' builds; meant to be sourced.
# Qt looks for emscripten as an SDK folder ($EMSDK) with a .emscripten naming a root inside it,
# that root's emcc and its cmake/Modules/Platform/Emscripten.cmake. Debian installs the same
# files under /usr/share/emscripten and /usr/bin, so a folder of links in the cache stands in.
. "$(dirname "${BASH_SOURCE[0]}")/../tools/qt-env.sh"
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
export EMSDK=$kalkulacky_cache/emsdk-$emscripten_version
if [ ! -f "$EMSDK/.complete" ]; then
    rm -rf "$EMSDK.tmp.$$"
    mkdir -p "$EMSDK.tmp.$$/emscripten"
    for entry in /usr/share/emscripten/*; do
        ln -s "$entry" "$EMSDK.tmp.$$/emscripten/"
    done
    ln -sf /usr/bin/emcc "$EMSDK.tmp.$$/emscripten/emcc"
    ln -sf /usr/bin/em++ "$EMSDK.tmp.$$/emscripten/em++"
    echo "EMSCRIPTEN_ROOT = 'emscripten'" > "$EMSDK.tmp.$$/.emscripten"
    touch "$EMSDK.tmp.$$/.complete"
    # Another build may have made the same folder meanwhile; either one serves.
    mv -T "$EMSDK.tmp.$$" "$EMSDK" 2>/dev/null || rm -rf "$EMSDK.tmp.$$"
fi
# emcc's JavaScript steps need Debian's node modules (acorn), and its Python Debian's own,
# whatever other node or python3 comes first on the PATH.
export NODE_PATH=/usr/share/nodejs
export EMSDK_PYTHON=/usr/bin/python3
export EM_NODE_JS=/usr/bin/node
