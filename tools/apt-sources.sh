#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the binary package sources this system's apt reads, one per line, in the one-line form
#   deb [signed-by=KEYRING] URI SUITE COMPONENT...
# whether apt has them as one-line entries (sources.list, *.list) or as deb822 stanzas (*.sources).
# Options other than signed-by are left out; disabled stanzas (Enabled: no) and deb-src entries too.
#   tools/apt-sources.sh [DIR]    DIR: read DIR/sources.list and DIR/sources.list.d/ instead of
#                                 the files apt's configuration names
set -euo pipefail
if [ $# -gt 0 ]; then
    list=$1/sources.list parts=$1/sources.list.d/
else
    eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
fi
files=()
[ -f "${list:-}" ] && files+=("$list")
if [ -d "${parts:-}" ]; then
    for file in "$parts"*.list "$parts"*.sources; do
        [ -f "$file" ] && files+=("$file")
    done
fi
for file in "${files[@]}"; do
    case "$file" in
    *.sources)
        # A stanza ends at a blank line; a continuation line starts with white space and goes on
        # with the field above (a Signed-By key given inline is left out).
        awk '
            function set(key, value) {
                if (key == "types") types = value
                else if (key == "uris") uris = value
                else if (key == "suites") suites = value
                else if (key == "components") components = value
                else if (key == "signed-by") signed = value
                else if (key == "enabled") enabled = value
            }
            function get(key) {
                return key == "types" ? types : key == "uris" ? uris : key == "suites" ? suites \
                    : key == "components" ? components : ""
            }
            function flush() {
                if (types ~ /(^| )deb( |$)/ && tolower(enabled) != "no") {
                    n = split(uris, u, " "); m = split(suites, s, " ")
                    for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
                        print "deb " (signed != "" ? "[signed-by=" signed "] " : "") u[i] " " s[j] " " components
                }
                types = uris = suites = components = signed = enabled = ""; key = ""
            }
            /^#/ { next }
            /^[ \t]*$/ { flush(); next }
            /^[ \t]/ {
                value = $0
                gsub(/^[ \t]+|[ \t]+$/, "", value); gsub(/[ \t]+/, " ", value)
                if (key == "signed-by") signed = ""
                else if (value != "." && key != "") set(key, get(key) (get(key) != "" ? " " : "") value)
                next
            }
            {
                key = tolower(substr($0, 1, index($0, ":") - 1))
                value = substr($0, index($0, ":") + 1)
                gsub(/^[ \t]+|[ \t]+$/, "", value); gsub(/[ \t]+/, " ", value)
                set(key, value)
            }
            END { flush() }' "$file"
        ;;
    *)
        awk '
            { sub(/#.*/, "") }
            $1 != "deb" { next }
            {
                signed = ""; i = 2
                if ($2 ~ /^\[/) {
                    # The options run to the first field that ends with "]".
                    for (; i <= NF; i++) {
                        option = $i; gsub(/[\[\]]/, "", option)
                        if (option ~ /^signed-by=/) signed = substr(option, 11)
                        if ($i ~ /\]$/) { i++; break }
                    }
                }
                line = "deb " (signed != "" ? "[signed-by=" signed "] " : "") $i " " $(i + 1)
                for (j = i + 2; j <= NF; j++) line = line " " $j
                print line
            }' "$file"
        ;;
    esac
done
