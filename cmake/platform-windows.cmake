# SPDX-License-Identifier: MIT
# The Windows build, cross-built on Debian: a static Qt built from Debian's source and cached
# outside the tree, self-contained programs with their resources, a zip and an installer, and
# CTest running everything under Wine in a session of the suite's own. The same hooks as
# cmake/platform-linux.cmake.

set(KALKULACKY_PLATFORM_THREADS ON)
set(KALKULACKY_WINDOWS_DIR ${PROJECT_SOURCE_DIR}/windows)

# kalkulacky_platform_qt(): the static Qt for Windows, built from Debian's source the first time
# and cached outside the tree; the script prints where it is.
macro(kalkulacky_platform_qt)
    if(CMAKE_CROSSCOMPILING AND NOT KALKULACKY_WINDOWS_QT)
        execute_process(COMMAND ${KALKULACKY_WINDOWS_DIR}/build-qt.sh ${CMAKE_SYSTEM_PROCESSOR}
                        OUTPUT_VARIABLE qt_prefix OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE qt_status)
        string(REGEX REPLACE ".*\n" "" qt_prefix "${qt_prefix}")
        if(NOT qt_status EQUAL 0 OR NOT IS_DIRECTORY "${qt_prefix}")
            message(FATAL_ERROR "The static Qt for ${CMAKE_SYSTEM_PROCESSOR} could not be built")
        endif()
        set(KALKULACKY_WINDOWS_QT ${qt_prefix})
    endif()
    if(KALKULACKY_WINDOWS_QT)
        # A build tree configured against another cached Qt (other options, another version)
        # keeps the package folders it found then: forget them, so that this Qt is the one found.
        string(FIND "${Qt6_DIR}" "${KALKULACKY_WINDOWS_QT}/" qt_found_here)
        if(Qt6_DIR AND NOT qt_found_here EQUAL 0)
            message(STATUS "Qt for Windows is now ${KALKULACKY_WINDOWS_QT}")
            get_cmake_property(cached CACHE_VARIABLES)
            foreach(variable IN LISTS cached)
                if(variable MATCHES "^Qt6[A-Za-z0-9]*_DIR$")
                    unset(${variable} CACHE)
                endif()
            endforeach()
        endif()
        list(PREPEND CMAKE_PREFIX_PATH ${KALKULACKY_WINDOWS_QT})
    endif()
endmacro()

# kalkulacky_platform_setup(): the programs' resources; CTest runs the programs under Wine, in
# the suite's session (started and ended by kalkulacky_platform_finish's fixture).
macro(kalkulacky_platform_setup)
    include(${KALKULACKY_WINDOWS_DIR}/windows.cmake)
    set(KALKULACKY_IN_WINE_SESSION ${KALKULACKY_WINDOWS_DIR}/wine-session.sh run ${CMAKE_BINARY_DIR})
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KALKULACKY_IN_WINE_SESSION} wine)
    # Qt Test without a console writes to the debugger unless told otherwise. The offscreen
    # platform on Windows sees no system fonts at all, only the face the programs carry, so the
    # font checks there check what is embedded.
    list(APPEND kalkulacky_test_environment "QT_FORCE_STDERR_LOGGING=1" "WINEDEBUG=-all")
endmacro()

# kalkulacky_platform_program(name): its icon, version resource, manifest and embedded font and
# texts; installed at the top of the package.
function(kalkulacky_platform_program name)
    kalkulacky_windows_program(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.svg)
    install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()

# kalkulacky_platform_environment(variable): Wine hands the Windows program its QT_ variables
# only under the names WINEQT_.
function(kalkulacky_platform_environment variable)
    set(environment ${${variable}})
    list(TRANSFORM environment REPLACE "^QT_" "WINEQT_")
    set(${variable} ${environment} PARENT_SCOPE)
endfunction()

# kalkulacky_platform_session(test...): the tests run in the suite's Wine session.
function(kalkulacky_platform_session)
    set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine_session)
endfunction()

# kalkulacky_platform_add_test(test platform command...): a test program runs under Wine (the
# emulator); a script that starts a Windows program runs in the Wine session as well, where it
# sees the program's windows.
function(kalkulacky_platform_add_test test platform)
    set(command ${ARGN})
    list(GET command 0 program)
    if(NOT TARGET ${program})
        list(PREPEND command ${KALKULACKY_IN_WINE_SESSION})
    endif()
    kalkulacky_add_process_test(${test} ${platform} ${command})
endfunction()

# kalkulacky_platform_test_executable(name): the forms' font and Czech texts, and the offscreen
# platform, which a static Qt does not link by default.
function(kalkulacky_platform_test_executable name)
    kalkulacky_embedded_resources(${name})
    qt_import_plugins(${name} INCLUDE Qt6::QOffscreenIntegrationPlugin)
endfunction()

# kalkulacky_platform_display_test(name [WM]): the test again on the windows platform. One X
# server and one window manager for all: windows of parallel tests would take the activation
# from each other.
function(kalkulacky_platform_display_test name)
    kalkulacky_add_test(${name}_windows windows ${name})
    set_tests_properties(${name}_windows PROPERTIES RUN_SERIAL TRUE)
endfunction()

# kalkulacky_platform_finish(): the zip and the installer with their tests, the resources' test,
# the fuzz corpus's replay; and one X server, window manager and Wine prefix for the whole suite,
# so that plain ctest runs it: started before the first test, wineboot included, and ended after
# the last. Each test asks for it through kalkulacky_in_session().
macro(kalkulacky_platform_finish)
    add_subdirectory(packaging)
    add_subdirectory(windows/tests)
    add_subdirectory(fuzz)
    add_test(NAME wine_session_start
             COMMAND ${KALKULACKY_WINDOWS_DIR}/wine-session.sh start ${CMAKE_BINARY_DIR})
    add_test(NAME wine_session_stop
             COMMAND ${KALKULACKY_WINDOWS_DIR}/wine-session.sh stop ${CMAKE_BINARY_DIR})
    set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session TIMEOUT 300)
    set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine_session)
endmacro()
