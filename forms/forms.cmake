# SPDX-License-Identifier: MIT
# What the platforms without the desktop's own fonts and Qt (Windows, the browser) need to know of
# the window layer: what a program carries inside it, and what a form description says.

set(KALKULACKY_FONT_DIR /usr/share/fonts/truetype/liberation2 CACHE PATH
    "Where Liberation Sans 2 (SIL Open Font Licence) is found, to be embedded")
set(KALKULACKY_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH
    "Where Debian's qtbase_cs.qm is found, to be embedded")

# kalkulacky_embedded_resources(target): the forms' font and the toolkit's Czech texts compiled
# into a program or test, with a qt.conf that points the toolkit at the texts.
function(kalkulacky_embedded_resources target)
    qt_add_resources(${target} kalkulacky_font PREFIX /kalkulacky/fonts
        BASE ${KALKULACKY_FONT_DIR}
        FILES ${KALKULACKY_FONT_DIR}/LiberationSans-Regular.ttf)
    qt_add_resources(${target} kalkulacky_translations PREFIX /kalkulacky/translations
        BASE ${KALKULACKY_QT_TRANSLATIONS}
        FILES ${KALKULACKY_QT_TRANSLATIONS}/qtbase_cs.qm)
    qt_add_resources(${target} kalkulacky_qtconf PREFIX /qt/etc
        BASE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}
        FILES ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/qt.conf)
endfunction()

# The caption of a form description, for what describes the program outside it.
function(kalkulacky_form_caption ui variable)
    file(READ ${ui} text)
    string(REGEX MATCH "<property name=\"windowTitle\">[ \n]*<string>([^<]*)</string>" _ "${text}")
    set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
