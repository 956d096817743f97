#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where the project keeps what it builds once per machine, and which Qt is installed; meant to
# be sourced (it sets kalkulacky_cache and qt_version), or run as
#   tools/qt-env.sh cache|version     which prints the one asked for.
kalkulacky_cache=${XDG_CACHE_HOME:-$HOME/.cache}/kalkulacky
# The host's Qt, whose moc, rcc and uic the cross builds run: the static Qts are built from its
# own source package at exactly its version.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    case "${1:-}" in
    cache) echo "$kalkulacky_cache" ;;
    version) echo "$qt_version" ;;
    *) echo "usage: $0 cache|version" >&2; exit 2 ;;
    esac
fi
