# SPDX-License-Identifier: MIT
# Windows, i686, with mingw-w64.
set(mingw_arch i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
