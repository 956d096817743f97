#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What lintian reports only as information or not at all, for each program named: it binds every
# symbol at start-up (BIND_NOW, so that the relocations can be made read-only), and it carries no
# RUNPATH or RPATH.
#   elf-check.sh ROOT PROGRAM...      PROGRAM: a path inside ROOT, as the package installs it
set -euo pipefail
root=$1
shift
failed=0
for program in "$@"; do
    dynamic=$(readelf -d "$root$program")
    # The linker's -z now sets BIND_NOW in FLAGS, NOW in FLAGS_1; FLAGS_1 alone may say only PIE.
    if ! grep -Eq '\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic"; then
        echo "package: $program is not linked with BIND_NOW (-z now)"
        failed=1
    fi
    if grep -E '\((RUNPATH|RPATH)\)' <<<"$dynamic"; then
        echo "package: $program carries a library search path"
        failed=1
    fi
done
exit "$failed"
