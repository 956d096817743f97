# SPDX-License-Identifier: MIT
# What a program carries inside it on the platforms without the desktop's own fonts and Qt
# (Windows, the browser): the forms' font, the toolkit's Czech texts and a qt.conf.

# Liberation Sans 2 (SIL Open Font Licence), embedded in the programs. Debian 12 has it in
# fonts-liberation2's folder (fonts-liberation's own holds version 1 there); from Debian 13 on,
# fonts-liberation itself is version 2. The package that owns the file found must be version 2.
find_path(KALKULACKY_FONT_DIR LiberationSans-Regular.ttf
    PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
    DOC "Where Liberation Sans 2 is found, to be embedded in the programs")
if(NOT KALKULACKY_FONT_DIR)
    message(FATAL_ERROR "LiberationSans-Regular.ttf is not installed (fonts-liberation2)")
endif()
execute_process(COMMAND dpkg-query -S ${KALKULACKY_FONT_DIR}/LiberationSans-Regular.ttf
                OUTPUT_VARIABLE kalkulacky_font_owner OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE ":.*" "" KALKULACKY_FONT_PACKAGE "${kalkulacky_font_owner}")
execute_process(COMMAND dpkg-query -W -f=\${Version} ${KALKULACKY_FONT_PACKAGE}
                OUTPUT_VARIABLE kalkulacky_font_version OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT KALKULACKY_FONT_PACKAGE OR NOT kalkulacky_font_version MATCHES "^([0-9]+:)?[2-9]\\.")
    message(FATAL_ERROR "Liberation Sans 2 is needed; ${KALKULACKY_FONT_DIR} holds"
        " '${kalkulacky_font_version}' of '${KALKULACKY_FONT_PACKAGE}'")
endif()
set(KALKULACKY_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH
    "Where Debian's qtbase_cs.qm is found, to be embedded")

# kalkulacky_embedded_font(target): the forms' font compiled into a program, which adds the fonts
# it finds under :/kalkulacky/fonts to the toolkit's.
function(kalkulacky_embedded_font target)
    qt_add_resources(${target} kalkulacky_font PREFIX /kalkulacky/fonts
        BASE ${KALKULACKY_FONT_DIR}
        FILES ${KALKULACKY_FONT_DIR}/LiberationSans-Regular.ttf)
endfunction()

# kalkulacky_embedded_resources(target): the forms' font and the toolkit's Czech texts compiled
# into a program or test, with a qt.conf that points the toolkit at the texts.
function(kalkulacky_embedded_resources target)
    kalkulacky_embedded_font(${target})
    qt_add_resources(${target} kalkulacky_translations PREFIX /kalkulacky/translations
        BASE ${KALKULACKY_QT_TRANSLATIONS}
        FILES ${KALKULACKY_QT_TRANSLATIONS}/qtbase_cs.qm)
    qt_add_resources(${target} kalkulacky_qtconf PREFIX /qt/etc
        BASE ${PROJECT_SOURCE_DIR}/forms
        FILES ${PROJECT_SOURCE_DIR}/forms/qt.conf)
endfunction()
