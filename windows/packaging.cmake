# SPDX-License-Identifier: MIT
# Per architecture, a portable zip and an NSIS installer of the programs, with a short README in
# Czech and English, the project's licence and the third-party notices.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(kalkulacky_windows_suffix win64)
    set(kalkulacky_windows_arch "64 bitů / 64-bit")
else()
    set(kalkulacky_windows_suffix win32)
    set(kalkulacky_windows_arch "32 bitů / 32-bit")
endif()

execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/qt-env.sh version
                OUTPUT_VARIABLE QT_DEBIAN_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCH "^[0-9]+\\.[0-9]+" QT_VERSION_SERIES "${Qt6_VERSION}")
# kalkulacky_windows_text(input output [HEADINGS]): a text file as Notepad reads it, with CRLF
# line ends (older Notepads show a file of LF alone as one line); with HEADINGS, a line of "="
# or "-" under a heading is made as long as the heading once its @VARIABLES@ are filled in.
function(kalkulacky_windows_text input output)
    if("HEADINGS" IN_LIST ARGN)
        file(READ ${input} text)
        string(CONFIGURE "${text}" text @ONLY)
        # The text's own semicolons would split the list of its lines.
        string(REPLACE ";" "{semicolon}" text "${text}")
        string(REPLACE "\n" ";" lines "${text}")
        set(text)
        set(previous)
        foreach(line IN LISTS lines)
            string(REPLACE "{semicolon}" ";" line "${line}")
            if(NOT previous STREQUAL "" AND line MATCHES "^(=+|-+)$")
                string(SUBSTRING "${line}" 0 1 rule)
                kalkulacky_text_length("${previous}" length)
                string(REPEAT "${rule}" ${length} line)
            endif()
            string(APPEND text "${line}\n")
            set(previous "${line}")
        endforeach()
        string(REGEX REPLACE "\n$" "" text "${text}")
    else()
        file(READ ${input} text)
    endif()
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${output} "${text}")
endfunction()

# The README's list of the programs, in Czech and in English: each file's name and what the
# program does (its manual page's NAME line in that language); the notices' list of the files.
kalkulacky_programs(programs)
set(width 0)
foreach(program IN LISTS programs)
    string(LENGTH "${program}.exe" length)
    if(length GREATER width)
        set(width ${length})
    endif()
endforeach()
math(EXPR room "76 - ${width} - 4")
math(EXPR indent "${width} + 4")
string(REPEAT " " ${indent} indent)
foreach(language cs en)
    set(items)
    foreach(program IN LISTS programs)
        kalkulacky_program_summary(${program} ${language} summary)
        set(file "${program}.exe")
        string(LENGTH "${file}" length)
        math(EXPR pad "${width} - ${length} + 2")
        string(REPEAT " " ${pad} pad)
        kalkulacky_wrap("${summary}" ${room} summary)
        string(REPLACE "\n" "\n${indent}" summary "${summary}")
        list(APPEND items "  ${file}${pad}${summary}")
    endforeach()
    string(TOUPPER ${language} upper)
    list(JOIN items "\n" PROGRAMS_${upper})
endforeach()
set(files ${programs})
list(TRANSFORM files APPEND .exe)
list(POP_BACK files last)
list(JOIN files ", " PROGRAM_FILES)
if(files)
    string(APPEND PROGRAM_FILES " and ")
endif()
string(APPEND PROGRAM_FILES "${last}")

set(VERSION ${PROJECT_VERSION})
set(ARCH ${kalkulacky_windows_arch})
set(QT_VERSION ${Qt6_VERSION})
set(FONT_PACKAGE ${KALKULACKY_FONT_PACKAGE})
set(notices ${CMAKE_CURRENT_BINARY_DIR}/notices)
kalkulacky_windows_text(${KALKULACKY_WINDOWS_DIR}/README.txt ${notices}/README.txt HEADINGS)
kalkulacky_windows_text(${KALKULACKY_WINDOWS_DIR}/THIRD-PARTY.txt ${notices}/THIRD-PARTY.txt HEADINGS)
kalkulacky_windows_text(${PROJECT_SOURCE_DIR}/LICENSE ${notices}/LICENSE.txt)
kalkulacky_windows_text(/usr/share/common-licenses/LGPL-3 ${notices}/licenses/LGPL-3.txt)
kalkulacky_windows_text(/usr/share/common-licenses/GPL-3 ${notices}/licenses/GPL-3.txt)
# Debian's copyright file of the font holds the whole SIL Open Font Licence.
kalkulacky_windows_text(/usr/share/doc/${KALKULACKY_FONT_PACKAGE}/copyright ${notices}/licenses/OFL-1.1.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${KALKULACKY_WINDOWS_DIR}/README.txt ${KALKULACKY_WINDOWS_DIR}/THIRD-PARTY.txt
    ${PROJECT_SOURCE_DIR}/LICENSE)
install(FILES ${notices}/README.txt ${notices}/LICENSE.txt ${notices}/THIRD-PARTY.txt DESTINATION .)
install(FILES ${notices}/licenses/LGPL-3.txt ${notices}/licenses/GPL-3.txt
              ${notices}/licenses/OFL-1.1.txt DESTINATION licenses)

set(CPACK_PACKAGE_NAME kalkulacky)
set(CPACK_PACKAGE_VENDOR "Kalkulačky")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME kalkulacky-${PROJECT_VERSION}-${kalkulacky_windows_suffix})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kalkulačky")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Kalkulacky")
set(CPACK_RESOURCE_FILE_LICENSE ${notices}/LICENSE.txt)
set(CPACK_PROJECT_CONFIG_FILE ${KALKULACKY_WINDOWS_DIR}/cpack-options.cmake)
# Start-menu entries, each named by its window's caption, and the welcome page's list of the
# programs, for the installer's script: one entry per program of the build.
# NSIS lines go into files of their own, which the script includes: CPack writes its variables
# into its configuration unescaped, where NSIS's quotes and backslashes would not survive.
set(shortcuts)
set(delete_shortcuts)
set(running "!macro PROGRAMS_RUNNING\n")
set(captions)
foreach(program IN LISTS programs)
    kalkulacky_program_caption(${program} caption)
    string(APPEND shortcuts
        "  CreateShortCut \"$SMPROGRAMS\\\${FOLDER}\\${caption}.lnk\" \"$INSTDIR\\${program}.exe\"\n")
    string(APPEND delete_shortcuts "  Delete \"$SMPROGRAMS\\\${FOLDER}\\${caption}.lnk\"\n")
    string(APPEND running "  !insertmacro PROGRAM_RUNNING \"$R0\\${program}.exe\" \"${caption}\"\n")
    list(APPEND captions "${caption}")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/nsis/shortcuts.nsh CONTENT "${shortcuts}" @ONLY)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/nsis/delete-shortcuts.nsh CONTENT "${delete_shortcuts}" @ONLY)
set(CPACK_KALKULACKY_SHORTCUTS ${CMAKE_BINARY_DIR}/nsis/shortcuts.nsh)
set(CPACK_KALKULACKY_DELETE_SHORTCUTS ${CMAKE_BINARY_DIR}/nsis/delete-shortcuts.nsh)
# PROGRAMS_RUNNING: each program of the folder $R0 that runs, by its caption (closePrograms).
string(APPEND running "!macroend\n")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/nsis/running.nsh CONTENT "${running}" @ONLY)
set(CPACK_KALKULACKY_RUNNING ${CMAKE_BINARY_DIR}/nsis/running.nsh)
list(LENGTH captions count)
list(POP_BACK captions last)
list(JOIN captions ", " CPACK_KALKULACKY_PROGRAM_CAPTIONS)
if(count GREATER 1)
    string(APPEND CPACK_KALKULACKY_PROGRAM_CAPTIONS " a ")
endif()
string(APPEND CPACK_KALKULACKY_PROGRAM_CAPTIONS "${last}")
# "dva programy", "tři programy", "čtyři programy", "5 programů": Czech counts its nouns so.
set(kalkulacky_czech_counts "jeden program" "dva programy" "tři programy" "čtyři programy")
if(count LESS_EQUAL 4)
    math(EXPR index "${count} - 1")
    list(GET kalkulacky_czech_counts ${index} CPACK_KALKULACKY_PROGRAM_COUNT)
else()
    set(CPACK_KALKULACKY_PROGRAM_COUNT "${count} programů")
endif()
# The installer's and the uninstaller's icon is the first program's.
list(GET programs 0 first)
kalkulacky_program_dir(${first} first_dir)
file(RELATIVE_PATH first_dir ${PROJECT_SOURCE_DIR} ${first_dir})
set(first_icon ${CMAKE_BINARY_DIR}/${first_dir}/${first}_windows/${first}.ico)
# The uninstaller in the installation's folder, which starts NSIS's (written beside it by the
# installer) and waits for it; with the first program's icon, as NSIS's.
set(KALKULACKY_ICON ${first_icon})
set(KALKULACKY_MANIFEST ${KALKULACKY_WINDOWS_DIR}/uninstall/odinstalovat.manifest)
string(REPLACE "." "," KALKULACKY_VERSION_COMMAS "${PROJECT_VERSION}.0")
configure_file(${KALKULACKY_WINDOWS_DIR}/uninstall/odinstalovat.rc.in
               ${CMAKE_CURRENT_BINARY_DIR}/odinstalovat.rc @ONLY)
add_executable(odinstalovat WIN32 ${KALKULACKY_WINDOWS_DIR}/uninstall/odinstalovat.cpp
               ${CMAKE_CURRENT_BINARY_DIR}/odinstalovat.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/odinstalovat.rc PROPERTIES
    OBJECT_DEPENDS "${first_icon};${KALKULACKY_MANIFEST}")
set_target_properties(odinstalovat PROPERTIES OUTPUT_NAME Odinstalovat)
kalkulacky_target_options(odinstalovat)
target_compile_options(odinstalovat PRIVATE -municode)
target_link_options(odinstalovat PRIVATE -municode -s)
# (The icon is made with the first program.)
add_dependencies(odinstalovat ${first})
set(CPACK_KALKULACKY_UNINSTALL_PROGRAM ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Odinstalovat.exe)
set(CPACK_KALKULACKY_ARCH "${kalkulacky_windows_arch}")
set(CPACK_KALKULACKY_COPYRIGHT "${KALKULACKY_COPYRIGHT}")
set(CPACK_NSIS_DISPLAY_NAME "Kalkulačky")
set(CPACK_NSIS_MUI_ICON ${first_icon})
set(CPACK_NSIS_MUI_UNIICON ${first_icon})
set(CPACK_KALKULACKY_FIRST_PROGRAM ${first})
# The two programs share most of their code: compressed as one stream, the installer holds it once.
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# The installer's script is the project's own (windows/nsis/NSIS.template.in), in Czech, for the
# current user or all users; texts with diacritics need a Unicode installer, and a 64-bit one
# the 64-bit stub, since the 32-bit default does not start where Windows (or Wine) runs
# 64-bit programs only.
list(PREPEND CMAKE_MODULE_PATH ${KALKULACKY_WINDOWS_DIR}/nsis)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_KALKULACKY_NSIS_TARGET amd64-unicode)
else()
    set(CPACK_KALKULACKY_NSIS_TARGET x86-unicode)
endif()
set(CPACK_GENERATOR "ZIP;NSIS")
include(CPack)

# The zip's contents; installing and uninstalling, and the programs themselves, tried under Wine
# in the suite's session (its X server, window manager and Wine prefix; the installer's test makes
# a fresh prefix of its own).
add_test(NAME zip COMMAND ${KALKULACKY_WINDOWS_DIR}/test-zip.sh ${CMAKE_BINARY_DIR})
add_test(NAME installer COMMAND ${KALKULACKY_IN_WINE_SESSION}
         ${KALKULACKY_WINDOWS_DIR}/test-installer.sh ${CMAKE_BINARY_DIR})
add_test(NAME blackbox COMMAND ${KALKULACKY_IN_WINE_SESSION}
         ${PROJECT_SOURCE_DIR}/testing/blackbox.sh --wine ${CMAKE_BINARY_DIR})
set_tests_properties(installer blackbox PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
# An earlier version is packaged and installed too: on a busy machine that takes minutes.
set_tests_properties(installer PROPERTIES TIMEOUT 1500)
kalkulacky_in_session(zip installer blackbox)
