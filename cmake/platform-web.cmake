# SPDX-License-Identifier: MIT
# The browser build: a static WebAssembly Qt (its toolchain file is the preset's), a page per
# program in a site for any static web server, and every test in a page of headless Chromium.
# The same hooks as cmake/platform-linux.cmake; what they call is in web/web.cmake.

# A page has no thread to watch a test function from.
set(KALKULACKY_PLATFORM_THREADS OFF)

# kalkulacky_platform_qt(): the toolchain file has found the WebAssembly Qt already.
macro(kalkulacky_platform_qt)
endmacro()

# kalkulacky_platform_setup(): the pages, the font and texts inside each program, and exceptions
# that can be caught.
macro(kalkulacky_platform_setup)
    include(${PROJECT_SOURCE_DIR}/web/web.cmake)
endmacro()

# kalkulacky_platform_program(name): its page in the site.
function(kalkulacky_platform_program name)
    kalkulacky_web_program(${name})
endfunction()

function(kalkulacky_platform_environment variable)
endfunction()

function(kalkulacky_platform_session)
endfunction()

# kalkulacky_platform_add_test(test platform command...): the test program in a page; the page's
# platform is the one it runs on.
function(kalkulacky_platform_add_test test platform)
    kalkulacky_web_test(${test} ${ARGN})
endfunction()

# kalkulacky_platform_test_executable(name): Asyncify and the page's test support.
function(kalkulacky_platform_test_executable name)
    kalkulacky_web_test_executable(${name})
endfunction()

# kalkulacky_platform_display_test(name [WM]): every test already runs on the page's platform.
function(kalkulacky_platform_display_test name)
endfunction()

# kalkulacky_platform_finish(): the site with its start page, which lists every program. The
# text reader's corpus is read from the build machine's files, which a page cannot reach.
macro(kalkulacky_platform_finish)
    kalkulacky_web_site()
endmacro()
