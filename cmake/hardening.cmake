# SPDX-License-Identifier: MIT
# Warnings, hardening and sanitizers, on our own targets only, never directory-wide. A platform
# adds what it needs on every target to kalkulacky_platform_compile and kalkulacky_platform_link.

option(KALKULACKY_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# Hardened as Debian builds its packages: the flags are dpkg-buildflags' own, with every
# hardening feature on; optimisation and debugging information stay the build type's choice.
# Only where dpkg-buildflags is the build machine's and the target's (the Linux build).
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
set(kalkulacky_hardening_compile)
set(kalkulacky_hardening_link)
set(kalkulacky_platform_compile)
set(kalkulacky_platform_link)
if(NOT WIN32 AND NOT EMSCRIPTEN)
    find_program(DPKG_BUILDFLAGS dpkg-buildflags)
endif()
if(DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(FILTER flags EXCLUDE REGEX "^-(g|O[0-9sg]?)$")
        if(kind STREQUAL LDFLAGS)
            list(APPEND kalkulacky_hardening_link ${flags})
        else()
            list(APPEND kalkulacky_hardening_compile ${flags})
        endif()
    endforeach()
endif()

# kalkulacky_target_options(target): the warnings, the hardening, the platform's options and,
# with KALKULACKY_SANITIZE, the sanitizers.
function(kalkulacky_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic ${kalkulacky_hardening_compile}
                                              ${kalkulacky_platform_compile})
    target_link_options(${target} PRIVATE ${kalkulacky_hardening_link} ${kalkulacky_platform_link})
    if(KALKULACKY_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                                                 -fno-sanitize-recover=all -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()
