# SPDX-License-Identifier: MIT
# The Linux build: the system's shared Qt, programs installed under /usr with their desktop
# entries, tests on offscreen and again on an X server (Xvfb) of their own. Every platform's
# file supplies the same hooks (cmake/platform-windows.cmake, cmake/platform-web.cmake).

set(KALKULACKY_PLATFORM_THREADS ON)

# kalkulacky_platform_qt(): what comes before Qt is found: the system's Qt needs nothing.
macro(kalkulacky_platform_qt)
endmacro()

# kalkulacky_platform_setup(): once Qt is found. The C runtime's shared object, for the
# programs' own order of libraries: the one the compiler's linker script for -lc names
# (libc.so.6 on most systems, not on all), or -lc without a script.
macro(kalkulacky_platform_setup)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libc.so
                    OUTPUT_VARIABLE libc_script OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(kalkulacky_libc -lc)
    if(EXISTS "${libc_script}")
        file(STRINGS "${libc_script}" libc_group LIMIT_INPUT 4096 REGEX "GROUP")
        if(libc_group MATCHES "[ (]([^ ()]*/)?(libc\\.so[.0-9]*)[ )]")
            set(kalkulacky_libc -l:${CMAKE_MATCH_2})
        endif()
    endif()
endmacro()

# kalkulacky_platform_program(name): the program's libraries in start-up order, and its
# installation with its desktop entry, icon and metainfo.
function(kalkulacky_platform_program name)
    # Each of the eleven thousand symbols a process binds at start-up, in the toolkit's
    # libraries as much as in the program, is looked up library by library in the order of
    # the program's needed libraries. Most resolve to Qt Core and the C++ and C runtimes,
    # so these come first; the linker would otherwise list Widgets, Gui, Core.
    target_link_options(${name} PRIVATE "LINKER:--push-state,--no-as-needed"
        "$<TARGET_LINKER_FILE:Qt6::Core>" -lstdc++ ${kalkulacky_libc}
        "$<TARGET_LINKER_FILE:Qt6::Gui>" "$<TARGET_LINKER_FILE:Qt6::Widgets>"
        "LINKER:--pop-state")
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${name}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${name}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${name}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
            RENAME cz.kalkulacky.${name}.metainfo.xml)
endfunction()

# kalkulacky_platform_environment(variable): a test's environment as the program sees it.
function(kalkulacky_platform_environment variable)
endfunction()

# kalkulacky_platform_session(test...): the tests need no session of their own here.
function(kalkulacky_platform_session)
endfunction()

# kalkulacky_platform_add_test(test platform command...): a process of this machine.
function(kalkulacky_platform_add_test test platform)
    kalkulacky_add_process_test(${test} ${platform} ${ARGN})
endfunction()

# kalkulacky_platform_test_executable(name): a test program needs nothing more here.
function(kalkulacky_platform_test_executable name)
endfunction()

# kalkulacky_platform_display_test(name [WM]): the test again on xcb, on an Xvfb of its own.
function(kalkulacky_platform_display_test name)
    set(wm)
    if("WM" IN_LIST ARGN)
        set(wm --wm)
    endif()
    kalkulacky_add_test(${name}_xcb xcb ${PROJECT_SOURCE_DIR}/testing/on-xvfb.sh ${wm}
                        $<TARGET_FILE:${name}>)
endfunction()

# kalkulacky_platform_finish(): once every program is added: the Debian package and its checks,
# and the fuzz targets.
macro(kalkulacky_platform_finish)
    add_subdirectory(packaging)
    add_subdirectory(fuzz)
    # The tools that build the other platforms run on Linux, and are tested there.
    add_subdirectory(tools)
endmacro()
