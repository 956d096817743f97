# SPDX-License-Identifier: MIT
# Test registration: every test is a CTest entry on a Qt platform, with a time limit per test
# function and the suite's environment; the platform's file decides how a test is run there
# (kalkulacky_platform_add_test, _test_executable, _display_test, _environment, _session).
enable_testing()

# Every test function gets a time limit: a hang (a modal box left open, a loop that never ends)
# fails within seconds, naming the function, well before CTest's own timeout.
if(KALKULACKY_SANITIZE)
    set(kalkulacky_function_timeout_ms 60000)
else()
    set(kalkulacky_function_timeout_ms 15000)
endif()
set(kalkulacky_test_environment
    "QTEST_FUNCTION_TIMEOUT=${kalkulacky_function_timeout_ms}"
    "ASAN_OPTIONS=halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/forms/tests/lsan.supp"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")

# kalkulacky_long_test(name): the random-input tests run thousands of events in one function and
# watch each event themselves, so their function limit is CTest's own.
function(kalkulacky_long_test name)
    foreach(test ${name} ${name}_xcb ${name}_windows)
        if(TEST ${test})
            kalkulacky_test_environment(${test} "QTEST_FUNCTION_TIMEOUT=110000")
        endif()
    endforeach()
endfunction()

# kalkulacky_in_session(test...): the tests run in the platform's session (Wine's, on Windows).
function(kalkulacky_in_session)
    kalkulacky_platform_session(${ARGN})
endfunction()

# kalkulacky_test_environment(test variables...): adds variables to a test's environment, as the
# program under test sees them.
function(kalkulacky_test_environment test)
    set(environment ${ARGN})
    kalkulacky_platform_environment(environment)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${environment})
endfunction()

# kalkulacky_add_test(test platform command...): one CTest entry on a Qt platform.
function(kalkulacky_add_test test platform)
    kalkulacky_platform_add_test(${test} ${platform} ${ARGN})
endfunction()

# kalkulacky_add_process_test(test platform command...): a test that is a process of the build
# machine (or its emulator), with a limit of two minutes and the suite's environment.
function(kalkulacky_add_process_test test platform)
    add_test(NAME ${test} COMMAND ${ARGN})
    set_tests_properties(${test} PROPERTIES TIMEOUT 120)
    kalkulacky_test_environment(${test} "QT_QPA_PLATFORM=${platform}" ${kalkulacky_test_environment})
    kalkulacky_in_session(${test})
endfunction()

# kalkulacky_test_executable(name source libs...): a Qt Test program, not yet registered.
function(kalkulacky_test_executable name source)
    qt_add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARGN} Qt6::Test)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    kalkulacky_target_options(${name})
    kalkulacky_platform_test_executable(${name})
endfunction()

# kalkulacky_qt_test(name source libs...): one Qt Test program, run by CTest on the offscreen platform.
function(kalkulacky_qt_test name source)
    kalkulacky_test_executable(${name} ${source} ${ARGN})
    kalkulacky_add_test(${name} offscreen ${name})
endfunction()

# kalkulacky_qt_test_on_display(name [WM]): runs an added window test once more on the platform's
# real display: on Linux an X server (Xvfb) of its own, with no window manager, so that nothing
# but the program activates its windows, or with WM under openbox, for a test that needs a real
# frame; on Windows the windows platform, on the X server that Wine draws on; in the browser
# every test already runs on the page's.
function(kalkulacky_qt_test_on_display name)
    kalkulacky_platform_display_test(${name} ${ARGN})
endfunction()

# kalkulacky_qt_test_scaled(name): runs an added test once more at a device pixel ratio of 2.
function(kalkulacky_qt_test_scaled name)
    kalkulacky_add_test(${name}_scale2 offscreen ${name})
    # The test is told the scale apart from the toolkit, so that it sees when the toolkit was not.
    kalkulacky_test_environment(${name}_scale2 "QT_SCALE_FACTOR=2" "KALKULACKY_TEST_SCALE=2")
endfunction()
