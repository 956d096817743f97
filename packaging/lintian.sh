#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package afresh and checks it with lintian --pedantic: any error or warning
# fails, except the placeholder maintainer address a distributor is meant to replace.
#   lintian.sh BUILD_DIR PLACEHOLDER_ADDRESS
set -euo pipefail
build=$1
placeholder=$2
if ! command -v lintian >/dev/null; then
    echo "lintian is not installed (./run test installs it): skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
package=$(ls "$work"/kalkulacky_*.deb)
report=$(lintian --pedantic --info "$package" 2>&1 | grep -v "running with root privileges" || true)
[ -z "$report" ] || echo "$report"
findings=$(grep -E "^[EW]: " <<<"$report" | grep -vF "$placeholder" || true)
if [ -n "$findings" ]; then
    echo "lintian: errors or warnings:"
    echo "$findings"
    exit 1
fi
echo "lintian: no errors or warnings (beyond the maintainer placeholder)"
