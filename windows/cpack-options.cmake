# SPDX-License-Identifier: MIT
# Per generator: the zip unpacks into a folder of its own; the installer has its own folder.
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
