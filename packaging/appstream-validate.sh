#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# appstreamcli validate (or validate-tree) without the network, failing on errors and warnings:
#   appstream-validate.sh validate|validate-tree PATH
# The project has no web site, and AppStream 1.0 warns of a missing homepage; that one finding
# is reported but does not fail (0.x neither knows the finding nor lets it be named).
set -euo pipefail
options=(--no-net)
version=$(appstreamcli --version | sed -n 's/^AppStream version: \([0-9]*\)\..*/\1/p')
[ "${version:-0}" -ge 1 ] && options+=(--override=url-homepage-missing=info)
exec appstreamcli "$1" "${options[@]}" "$2"
