# SPDX-License-Identifier: MIT
# Cross-compiling for Windows with Debian's mingw-w64 (posix thread model); the architecture
# comes from the toolchain file that includes this one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${mingw_arch})

set(triple ${mingw_arch}-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The runtime (libstdc++, libgcc, winpthread) goes into the executable, so that it imports only
# Windows' own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# The compiler hands its assembly to the assembler through a pipe, not a temporary file: the same
# objects, with less of the build's time spent writing and reading files of assembly.
set(CMAKE_C_FLAGS_INIT "-pipe")
set(CMAKE_CXX_FLAGS_INIT "-pipe")
