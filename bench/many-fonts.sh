#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A private fontconfig configuration with a few thousand more faces: the system's fonts plus
# those of Debian's Noto packages, extracted (not installed) under DIR, with a cache of its own.
# Prints the configuration file's path and the number of faces it makes available.
#   many-fonts.sh DIR
set -euo pipefail
dir=$(mkdir -p "$1" && cd "$1" && pwd)
if [ ! -f "$dir/.complete" ]; then
    (cd "$dir" && apt-get -o APT::Sandbox::User="$(id -un)" download -qq fonts-noto-core fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra >&2)
    for package in "$dir"/*.deb; do
        dpkg-deb -x "$package" "$dir/root"
    done
    rm -f "$dir"/*.deb
    touch "$dir/.complete"
fi
# Our cache comes first, so that fontconfig writes nothing into the system's.
cat > "$dir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$dir/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$dir/root/usr/share/fonts</dir>
</fontconfig>
CONF
FONTCONFIG_FILE="$dir/fonts.conf" fc-cache "$dir/root/usr/share/fonts" >&2
echo "$dir/fonts.conf $(FONTCONFIG_FILE="$dir/fonts.conf" fc-list | wc -l)"
