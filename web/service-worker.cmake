# SPDX-License-Identifier: MIT
# Writes the site's service worker, sw.js, from TEMPLATE into SITE: the list of the site's files
# and a version made of all their contents, so that any change of any file is a new version
# (a compressed copy changes with its file).
#   cmake -DSITE=folder -DTEMPLATE=service-worker.js -P service-worker.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
# A compressed copy is what the server sends for its file (which the list has), not a file of
# its own: the worker would fetch each program's code three times.
list(FILTER files EXCLUDE REGEX "\\.(gz|br)$")
list(SORT files)
set(contents "")
set(list "")
foreach(name ${files})
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND contents "${name} ${hash}\n")
    string(APPEND list "    '${name}',\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 KALKULACKY_VERSION)
set(KALKULACKY_FILES "${list}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
