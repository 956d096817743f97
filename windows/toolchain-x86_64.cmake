# SPDX-License-Identifier: MIT
# Windows, x86_64, with mingw-w64.
set(mingw_arch x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
