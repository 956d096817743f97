# SPDX-License-Identifier: MIT
# What the browser build adds: the forms' font and the toolkit's Czech texts inside each program,
# exceptions that can be caught, and a page per program. Included from the top-level list when
# building for WebAssembly only. The site, ready for any static web server, is installed into
# the build's site/ folder.

include(${PROJECT_SOURCE_DIR}/cmake/embedded-resources.cmake)
include(${PROJECT_SOURCE_DIR}/bench/barewindow.cmake)
set(KALKULACKY_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
set(KALKULACKY_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# The forms' safety net catches what a handler throws. Qt's wasm link options always turn
# exception catching off (a throw would end the page), so they are given the other setting.
list(APPEND kalkulacky_platform_compile -fexceptions)
list(APPEND kalkulacky_platform_link -fexceptions)
get_target_property(kalkulacky_qt_link Qt6::Platform INTERFACE_LINK_OPTIONS)
list(TRANSFORM kalkulacky_qt_link REPLACE "DISABLE_EXCEPTION_CATCHING=1" "DISABLE_EXCEPTION_CATCHING=0")
set_target_properties(Qt6::Platform PROPERTIES INTERFACE_LINK_OPTIONS "${kalkulacky_qt_link}")
# A sanitizer's report names the functions of its stack only where the code keeps their names.
if(KALKULACKY_SANITIZE)
    list(APPEND kalkulacky_platform_link --profiling-funcs)
endif()

# The forms' font is the page's only one. The toolkit's web platform carries faces of its own
# besides (three in Qt 6.4, two in 6.8), about a megabyte that no window draws with; they are
# left out of every link. They are one resource of the platform plug-in, "wasmfonts", linked as
# an object of one of the plug-in's resource targets: in 6.4 the resource itself, in 6.8 the
# object that registers it, without which the linker leaves the resource in the plug-in's
# archive. The platform's font database loads those faces only where they are there. The other
# resources (the title bar's images in later versions) stay.
foreach(n RANGE 1 9)
    set(resources Qt6::QWasmIntegrationPlugin_resources_${n})
    if(NOT TARGET ${resources})
        continue()
    endif()
    get_target_property(kalkulacky_configs ${resources} IMPORTED_CONFIGURATIONS)
    foreach(config ${kalkulacky_configs})
        get_target_property(objects ${resources} IMPORTED_OBJECTS_${config})
        if(objects MATCHES "qrc_wasmfonts")
            set_target_properties(${resources} PROPERTIES IMPORTED_OBJECTS_${config} "")
        endif()
    endforeach()
endforeach()

# The pages hand a program its environment (the toolkit's scale factor on a small screen, the
# suite's settings to a test) through the module's ENV.
set(QT_WASM_EXTRA_EXPORTED_METHODS ENV)

# The outer size a program's form stores, in "width;height".
function(kalkulacky_form_size program variable)
    kalkulacky_form_value(${CMAKE_BINARY_DIR}/programs/${program}.form outer outer)
    separate_arguments(outer UNIX_COMMAND "${outer}")
    list(SUBLIST outer 2 2 size)
    set(${variable} ${size} PARENT_SCOPE)
endfunction()

# kalkulacky_web_page(target caption width height [argument...]): the page that loads target,
# whose window has that caption and outer size, and starts it with those arguments.
function(kalkulacky_web_page target KALKULACKY_CAPTION KALKULACKY_WIDTH KALKULACKY_HEIGHT)
    set(KALKULACKY_TARGET ${target})
    set(KALKULACKY_ARGUMENTS)
    set(separator "")
    foreach(argument ${ARGN})
        string(APPEND KALKULACKY_ARGUMENTS "${separator}'${argument}'")
        set(separator ", ")
    endforeach()
    configure_file(${KALKULACKY_WEB_DIR}/program.html.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${target}_web/${target}.html @ONLY)
endfunction()

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
# Each program's code also goes compressed beside it (.wasm.br, .wasm.gz), for a server that
# hands a browser the compressed file when it asks for one (./run web serve does).
find_program(KALKULACKY_GZIP gzip REQUIRED)
find_program(KALKULACKY_BROTLI brotli REQUIRED)

# kalkulacky_web_link_small(target): the link optimizes the whole program once more, at -Oz rather
# than the build type's -Os (20 KB less to download with Qt 6.8). The code is compiled as before;
# the last -O on the link's command line is the one that counts.
function(kalkulacky_web_link_small target)
    target_link_options(${target} PRIVATE -Oz)
endfunction()

# kalkulacky_web_program(target): one program's code, its page, its icons and web app manifest
# (what a browser installs it from, onto a home screen or a shelf), and their place in the site.
# The program carries its icon for its window's title bar.
function(kalkulacky_web_program target)
    kalkulacky_embedded_resources(${target})
    kalkulacky_web_link_small(${target})
    kalkulacky_embedded_font_test(${target})
    kalkulacky_program_caption(${target} caption)
    kalkulacky_form_size(${target} size)
    kalkulacky_web_page(${target} "${caption}" ${size})

    set(svg ${CMAKE_CURRENT_SOURCE_DIR}/${target}.svg)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_web)
    set(pngs)
    set(render)
    foreach(size 32 192 512)
        list(APPEND pngs ${out}/${target}-${size}.png)
        list(APPEND render COMMAND ${RSVG_CONVERT} -w ${size} -h ${size}
                                   -o ${out}/${target}-${size}.png ${svg})
    endforeach()
    add_custom_command(OUTPUT ${pngs} ${render} DEPENDS ${svg} VERBATIM)
    set_source_files_properties(${out}/${target}-32.png PROPERTIES QT_RESOURCE_ALIAS window.png)
    qt_add_resources(${target} kalkulacky_icon PREFIX /kalkulacky/icon BASE ${out}
        FILES ${out}/${target}-32.png)

    set(KALKULACKY_TARGET ${target})
    set(KALKULACKY_CAPTION "${caption}")
    set(KALKULACKY_SHORT_NAME ${target})
    file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${target}.desktop comment REGEX "^Comment=")
    string(REGEX REPLACE "^Comment=" "" KALKULACKY_DESCRIPTION "${comment}")
    configure_file(${KALKULACKY_WEB_DIR}/program.webmanifest.in ${out}/${target}.webmanifest @ONLY)

    set(wasm $<TARGET_FILE_DIR:${target}>/${target}.wasm)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${KALKULACKY_GZIP} -9 -n -k -f ${wasm}
        COMMAND ${KALKULACKY_BROTLI} -q 11 -k -f ${wasm}
        VERBATIM)
    install(FILES ${out}/${target}.html ${out}/${target}.webmanifest ${svg}
                  ${out}/${target}-192.png ${out}/${target}-512.png
                  $<TARGET_FILE_DIR:${target}>/${target}.js
                  ${wasm} ${wasm}.gz ${wasm}.br
            DESTINATION ${KALKULACKY_SITE_DIR})
endfunction()

# The start page that opens each program of the build, by its caption and its desktop entry's
# comment, and Qt's loader that the pages share.
# Last, the service worker that keeps the site for offline use, named for the version of all
# the site's files (web/service-worker.cmake).
function(kalkulacky_web_site)
    kalkulacky_programs(programs)
    set(KALKULACKY_PROGRAM_LINKS)
    foreach(program IN LISTS programs)
        kalkulacky_program_caption(${program} caption)
        kalkulacky_program_dir(${program} dir)
        file(STRINGS ${dir}/${program}.desktop comment REGEX "^Comment=" ENCODING UTF-8)
        string(REGEX REPLACE "^Comment=" "" comment "${comment}")
        string(APPEND KALKULACKY_PROGRAM_LINKS
            "<a href=\"${program}.html\"><strong>${caption}</strong>\n  ${comment}</a>\n")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dir}/${program}.desktop)
    endforeach()
    # The start page's tab shows the first program's icon.
    list(GET programs 0 KALKULACKY_START_PROGRAM)
    configure_file(${KALKULACKY_WEB_DIR}/index.html.in ${CMAKE_BINARY_DIR}/index.html @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/index.html ${KALKULACKY_WEB_DIR}/page.css
                  ${QT6_INSTALL_PREFIX}/plugins/platforms/qtloader.js
            DESTINATION ${KALKULACKY_SITE_DIR})
    install(CODE "execute_process(COMMAND \${CMAKE_COMMAND} -DSITE=${KALKULACKY_SITE_DIR}
        -DTEMPLATE=${KALKULACKY_WEB_DIR}/service-worker.js -P ${KALKULACKY_WEB_DIR}/service-worker.cmake
        COMMAND_ERROR_IS_FATAL ANY)")

    # The yardstick of ./run bench: a bare Qt window built as the programs are, with the page's
    # font, at the first program's size, with a page of its own beside the site. Only the bench
    # loads it, and builds it by name: its optimized link takes as long as a program's.
    kalkulacky_bare_window()
    set_target_properties(bare_window PROPERTIES EXCLUDE_FROM_ALL ON)
    kalkulacky_web_link_small(bare_window)
    kalkulacky_embedded_font(bare_window)
    list(GET programs 0 first)
    kalkulacky_form_size(${first} outer)
    kalkulacky_form_value(${CMAKE_BINARY_DIR}/programs/${first}.form client client)
    separate_arguments(client UNIX_COMMAND "${client}")
    list(SUBLIST client 2 2 client)
    kalkulacky_web_page(bare_window "Qt" ${outer} ${client})
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/bare_window_web/bare_window.html
                  $<TARGET_FILE_DIR:bare_window>/bare_window.js
                  $<TARGET_FILE_DIR:bare_window>/bare_window.wasm
            DESTINATION ${CMAKE_BINARY_DIR}/bench EXCLUDE_FROM_ALL COMPONENT bench)
endfunction()

# kalkulacky_web_test_executable(name): what a test program needs on a page besides what a
# program has. A test waits for the page's events in the middle of a function, which only
# Asyncify makes possible; the programs never wait so, and go without its cost in size. The
# code is compiled as the programs' is, but the link optimizes little: at -Os, Asyncify's
# whole-program passes take minutes of a processor per test, at -O1 half a minute, for a file
# twice the size, which only the suite loads.
function(kalkulacky_web_test_executable name)
    kalkulacky_embedded_resources(${name})
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/forms/tests/webtestsupport.cpp)
    target_link_options(${name} PRIVATE "SHELL:-s ASYNCIFY")
    # A wait stores the locals of every function between main() and the wait in Asyncify's
    # buffer, and a buffer too small ends the test in "unreachable" when the wait starts.
    # Emscripten 3.1.6 gives it 4 KB; under the sanitizers, whose checks add locals to every
    # function, the suite's waits take up to 7 KB.
    target_link_options(${name} PRIVATE "SHELL:-s ASYNCIFY_STACK_SIZE=65536")
    # Debian 13's emscripten (with Qt 6.8) makes tests linked so that end in "unreachable".
    if(Qt6_VERSION VERSION_LESS 6.5)
        target_link_options(${name} PRIVATE -O1)
    endif()
endfunction()

find_program(KALKULACKY_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
configure_file(${KALKULACKY_WEB_DIR}/test.html ${CMAKE_BINARY_DIR}/tests/test.html COPYONLY)

# kalkulacky_web_test(test program [arguments...]): one test program run in a page of headless
# Chromium, with the suite's environment handed to it.
function(kalkulacky_web_test test program)
    add_test(NAME ${test} COMMAND ${KALKULACKY_PYTHON} ${KALKULACKY_WEB_DIR}/run-test.py
             ${CMAKE_BINARY_DIR}/tests ${program} ${ARGN})
    set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=wasm;${kalkulacky_test_environment}" TIMEOUT 320)
endfunction()

# Every program's page as a user meets it, on the site that ./run web installs.
add_test(NAME blackbox_web COMMAND ${KALKULACKY_PYTHON} ${KALKULACKY_WEB_DIR}/blackbox.py
         ${KALKULACKY_SITE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(blackbox_web PROPERTIES TIMEOUT 300)
# Each program's code goes compressed to a browser that asks for it, and is this build's code.
add_test(NAME compressed_web COMMAND ${KALKULACKY_PYTHON} -B ${KALKULACKY_WEB_DIR}/check-compressed.py
         ${KALKULACKY_SITE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(compressed_web PROPERTIES TIMEOUT 120)
# Every page worked by touch alone on emulated phones and tablets, in both orientations: each
# program's scenario on four screens, a few minutes.
add_test(NAME touch_web COMMAND ${KALKULACKY_PYTHON} -B ${KALKULACKY_WEB_DIR}/touch.py
         ${KALKULACKY_SITE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(touch_web PROPERTIES TIMEOUT 600)
# What a screen reader gets from each page: each named field with its text.
add_test(NAME accessibility_web COMMAND ${KALKULACKY_PYTHON} -B ${KALKULACKY_WEB_DIR}/accessibility.py
         ${KALKULACKY_SITE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(accessibility_web PROPERTIES TIMEOUT 300)
# The site installable, without its server after one visit, and replaced whole by a new build.
add_test(NAME offline_web COMMAND ${KALKULACKY_PYTHON} -B ${KALKULACKY_WEB_DIR}/offline.py
         ${KALKULACKY_SITE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(offline_web PROPERTIES TIMEOUT 300)
# What the fields take from a hardware keyboard and from a phone's on-screen keyboard.
add_test(NAME keyboard_web COMMAND ${KALKULACKY_PYTHON} -B ${KALKULACKY_WEB_DIR}/keyboard.py
         ${KALKULACKY_SITE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(keyboard_web PROPERTIES TIMEOUT 300)

# Each window on its page beside the same program's window on X, from the Linux build (which
# ./run test --web makes first); the shots and their differences are left in screenshots/.
set(KALKULACKY_LINUX_BIN ${PROJECT_SOURCE_DIR}/build/bin CACHE PATH
    "Where the Linux programs are that the pages are compared with")
if(NOT KALKULACKY_SANITIZE)
    add_test(NAME screenshots_web COMMAND ${PROJECT_SOURCE_DIR}/testing/on-xvfb.sh
             ${KALKULACKY_PYTHON} -B ${KALKULACKY_WEB_DIR}/screenshots.py ${KALKULACKY_SITE_DIR}
             ${CMAKE_BINARY_DIR} ${KALKULACKY_LINUX_BIN} ${CMAKE_BINARY_DIR}/screenshots)
    set_tests_properties(screenshots_web PROPERTIES TIMEOUT 300)
endif()
