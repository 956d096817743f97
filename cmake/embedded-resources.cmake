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

# The face is embedded cut down to the characters a form can show: Basic Latin, Latin-1 and
# Latin Extended-A (Czech), general punctuation (quotes, dashes, the ellipsis), the euro, trade
# mark and minus signs and the replacement character, with every layout table (kerning), the
# hinting and the missing glyph's box kept: 55 KB instead of 410 KB in every program. The cut is
# made when the build is configured, again whenever the face or the characters change.
# fontTools is Debian's python3-fonttools.
find_program(KALKULACKY_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
execute_process(COMMAND ${KALKULACKY_PYTHON} -c "import fontTools.subset"
                RESULT_VARIABLE kalkulacky_fonttools_missing OUTPUT_QUIET ERROR_QUIET)
if(kalkulacky_fonttools_missing)
    message(FATAL_ERROR "fontTools is needed to cut down the embedded font (python3-fonttools)")
endif()
set(KALKULACKY_FONT_CHARACTERS "U+0020-007E,U+00A0-017F,U+2000-206F,U+20AC,U+2122,U+2212,U+FFFD")
# The cut face is a modified version, which the licence forbids to bear the Reserved Font Name:
# it is renamed, its copyright and licence kept. The forms' substitution asks for this family.
set(KALKULACKY_EMBEDDED_FONT_FAMILY "Kalkulacky Sans")
set(kalkulacky_font_full ${KALKULACKY_FONT_DIR}/LiberationSans-Regular.ttf)
set(KALKULACKY_EMBEDDED_FONT ${CMAKE_BINARY_DIR}/embedded-font/KalkulackySans-Regular.ttf)
set(kalkulacky_font_cut ${KALKULACKY_PYTHON} -m fontTools.subset ${kalkulacky_font_full}
    --unicodes=${KALKULACKY_FONT_CHARACTERS} --layout-features=* --name-IDs=* --notdef-outline
    --output-file=${KALKULACKY_EMBEDDED_FONT})
set(kalkulacky_font_rename_script ${PROJECT_SOURCE_DIR}/cmake/rename-face.py)
set(kalkulacky_font_rename ${KALKULACKY_PYTHON} ${kalkulacky_font_rename_script}
    ${KALKULACKY_EMBEDDED_FONT} ${KALKULACKY_EMBEDDED_FONT_FAMILY} KalkulackySans-Regular
    "Liberation Sans 2, modified: cut down to the characters of a form and renamed")
# What made the face, the renaming script's own text included, so that a change of any reruns it.
set(kalkulacky_font_steps cut rename)
file(SHA256 ${kalkulacky_font_rename_script} kalkulacky_font_recipe)
foreach(step IN LISTS kalkulacky_font_steps)
    string(APPEND kalkulacky_font_recipe "\n${kalkulacky_font_${step}}")
endforeach()
set(kalkulacky_font_stamp ${CMAKE_BINARY_DIR}/embedded-font/command.txt)
set(kalkulacky_font_made)
if(EXISTS ${kalkulacky_font_stamp} AND EXISTS ${KALKULACKY_EMBEDDED_FONT}
   AND NOT ${kalkulacky_font_full} IS_NEWER_THAN ${KALKULACKY_EMBEDDED_FONT})
    file(READ ${kalkulacky_font_stamp} kalkulacky_font_made)
endif()
if(NOT kalkulacky_font_made STREQUAL "${kalkulacky_font_recipe}")
    message(STATUS "Cutting down the forms' font to ${KALKULACKY_FONT_CHARACTERS}")
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/embedded-font)
    file(REMOVE ${kalkulacky_font_stamp})
    foreach(step IN LISTS kalkulacky_font_steps)
        execute_process(COMMAND ${kalkulacky_font_${step}}
                        RESULT_VARIABLE kalkulacky_font_status ERROR_VARIABLE kalkulacky_font_error)
        if(NOT kalkulacky_font_status EQUAL 0)
            message(FATAL_ERROR "The forms' font could not be made (${step}):"
                " ${kalkulacky_font_error}")
        endif()
    endforeach()
    file(WRITE ${kalkulacky_font_stamp} "${kalkulacky_font_recipe}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kalkulacky_font_full}
             ${kalkulacky_font_rename_script})

# kalkulacky_embedded_font(target): the forms' font compiled into a program, which adds the fonts
# it finds under :/kalkulacky/fonts to the toolkit's.
function(kalkulacky_embedded_font target)
    get_filename_component(folder ${KALKULACKY_EMBEDDED_FONT} DIRECTORY)
    qt_add_resources(${target} kalkulacky_font PREFIX /kalkulacky/fonts
        BASE ${folder} FILES ${KALKULACKY_EMBEDDED_FONT})
endfunction()

# kalkulacky_embedded_font_test(program): the cut-down face has every character the program's
# form, its code, the window layer's and the toolkit's Czech texts can show, and the full face's
# kerning, and it is renamed.
function(kalkulacky_embedded_font_test program)
    kalkulacky_program_dir(${program} dir)
    file(GLOB sources ${dir}/*.cpp ${dir}/*.h ${PROJECT_SOURCE_DIR}/forms/*.cpp
         ${PROJECT_SOURCE_DIR}/forms/*.h)
    add_test(NAME ${program}_embedded_font
             COMMAND ${KALKULACKY_PYTHON} ${PROJECT_SOURCE_DIR}/testing/font-coverage.py
                     ${kalkulacky_font_full} ${KALKULACKY_EMBEDDED_FONT}
                     ${KALKULACKY_EMBEDDED_FONT_FAMILY} ${KALKULACKY_QT_TRANSLATIONS}/qtbase_cs.qm
                     ${dir}/tform1.ui -- ${sources})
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
