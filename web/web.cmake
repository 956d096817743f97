# SPDX-License-Identifier: MIT
# What the browser build adds: the forms' font and the toolkit's Czech texts inside each program,
# exceptions that can be caught, and a page per program. Included from the top-level list when
# building for WebAssembly only. The site, ready for any static web server, is installed into
# the build's site/ folder.

include(${PROJECT_SOURCE_DIR}/forms/forms.cmake)
set(KALKULACKY_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
set(KALKULACKY_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# The forms' safety net catches what a handler throws. Qt's wasm link options always turn
# exception catching off (a throw would end the page), so they are given the other setting.
list(APPEND kalkulacky_hardening_compile -fexceptions)
list(APPEND kalkulacky_hardening_link -fexceptions)
get_target_property(kalkulacky_qt_link Qt6::Platform INTERFACE_LINK_OPTIONS)
list(TRANSFORM kalkulacky_qt_link REPLACE "DISABLE_EXCEPTION_CATCHING=1" "DISABLE_EXCEPTION_CATCHING=0")
set_target_properties(Qt6::Platform PROPERTIES INTERFACE_LINK_OPTIONS "${kalkulacky_qt_link}")

# The outer size a form description stores, in "width;height".
function(kalkulacky_form_size ui variable)
    file(READ ${ui} text)
    string(REGEX MATCH "<property name=\"outerGeometry\">[ \n]*<rect><x>-?[0-9]+</x><y>-?[0-9]+</y><width>([0-9]+)</width><height>([0-9]+)</height>" _ "${text}")
    set(${variable} "${CMAKE_MATCH_1};${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

# kalkulacky_web_page(target ui page): the page that loads target, from the template page.
function(kalkulacky_web_page target ui page)
    kalkulacky_form_caption(${ui} KALKULACKY_CAPTION)
    kalkulacky_form_size(${ui} size)
    list(GET size 0 KALKULACKY_WIDTH)
    list(GET size 1 KALKULACKY_HEIGHT)
    set(KALKULACKY_TARGET ${target})
    configure_file(${KALKULACKY_WEB_DIR}/${page}.html.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${target}_web/${target}.html @ONLY)
endfunction()

# kalkulacky_web_program(target ui): one program's code, its page and their place in the site.
function(kalkulacky_web_program target ui)
    kalkulacky_embedded_resources(${target})
    kalkulacky_web_page(${target} ${ui} program)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${target}_web/${target}.html
                  $<TARGET_FILE_DIR:${target}>/${target}.js
                  $<TARGET_FILE_DIR:${target}>/${target}.wasm
            DESTINATION ${KALKULACKY_SITE_DIR})
endfunction()

# The start page that opens either program, and Qt's loader that the pages share.
function(kalkulacky_web_site)
    install(FILES ${KALKULACKY_WEB_DIR}/index.html ${KALKULACKY_WEB_DIR}/page.css
                  ${QT6_INSTALL_PREFIX}/plugins/platforms/qtloader.js
            DESTINATION ${KALKULACKY_SITE_DIR})
endfunction()
