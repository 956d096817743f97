#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders every manual page as man does in an ASCII locale (C) and in a UTF-8 one: neither may
# warn, and the window's caption must read in both, with its Czech letters where the terminal
# has them and as their base letters where it does not.
#   man-pages.sh PAGE...
set -uo pipefail
failed=0
for page in "$@"; do
    for locale in C C.UTF-8; do
        if [ "$locale" = C ]; then caption="Vypocet"; else caption="Výpočet"; fi
        warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
        text=$(LC_ALL=$locale MANWIDTH=80 man -l "$page" 2>/dev/null)
        if [ -n "$warnings" ]; then
            echo "FAIL: $page under $locale warns:"
            echo "$warnings"
            failed=1
        fi
        if ! grep -q "$caption" <<<"$text"; then
            echo "FAIL: $page under $locale does not read \"$caption\":"
            grep -m3 -i "vyp\|výp" <<<"$text"
            failed=1
        fi
    done
done
if [ "$failed" -eq 0 ]; then
    echo "$# passed, 0 failed"
fi
exit "$failed"
