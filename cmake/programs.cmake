# SPDX-License-Identifier: MIT
# The list of programs the build knows, and what their form descriptions say, written into the
# build tree for every script, check and driver outside CMake:
#   programs.txt          one line per program: its name, a tab, its source folder
#   programs/NAME.form    its form: "caption=TEXT", "outer=X Y W H" (the stored outer geometry),
#                         "client=X Y W H" (the form's own geometry), a "control.NAME=X Y W H"
#                         line per control with a geometry of its own, and a "range.NAME=MIN MAX"
#                         line per control with a MinValue and a MaxValue (a spin edit)
# uic reads the .ui for the programs; this is the one other reader.

# kalkulacky_form_description(ui output): the form description's caption, rectangles and ranges.
function(kalkulacky_form_description ui output)
    file(READ ${ui} text)
    # Each record is one widget's own properties, up to its first child widget; the form's is
    # the first. The text's own semicolons would split the list of records.
    string(REPLACE ";" "{semicolon}" text "${text}")
    string(REPLACE "<widget " ";" records "${text}")
    list(POP_FRONT records)
    set(rect "<rect>[ \t\n]*<x>(-?[0-9]+)</x>[ \t\n]*<y>(-?[0-9]+)</y>[ \t\n]*<width>([0-9]+)</width>[ \t\n]*<height>([0-9]+)</height>")
    set(lines)
    set(first TRUE)
    foreach(record IN LISTS records)
        string(REGEX MATCH "name=\"([^\"]*)\"" _ "${record}")
        set(name ${CMAKE_MATCH_1})
        if(first)
            string(REGEX MATCH "<property name=\"windowTitle\">[ \t\n]*<string>([^<]*)</string>" _ "${record}")
            string(REPLACE "{semicolon}" ";" caption "${CMAKE_MATCH_1}")
            list(APPEND lines "caption=${caption}")
            string(REGEX MATCH "<property name=\"outerGeometry\">[ \t\n]*${rect}" found "${record}")
            if(found)
                list(APPEND lines "outer=${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4}")
            endif()
        endif()
        string(REGEX MATCH "<property name=\"geometry\">[ \t\n]*${rect}" found "${record}")
        if(found)
            set(geometry "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4}")
            if(first)
                list(APPEND lines "client=${geometry}")
            else()
                list(APPEND lines "control.${name}=${geometry}")
            endif()
        elseif(first)
            message(FATAL_ERROR "${ui}: the form has no geometry")
        endif()
        string(REGEX MATCH "<property name=\"MinValue\">[ \t\n]*<number>(-?[0-9]+)</number>" found "${record}")
        set(min ${CMAKE_MATCH_1})
        string(REGEX MATCH "<property name=\"MaxValue\">[ \t\n]*<number>(-?[0-9]+)</number>" found_max "${record}")
        if(NOT first AND found AND found_max)
            list(APPEND lines "range.${name}=${min} ${CMAKE_MATCH_1}")
        endif()
        set(first FALSE)
    endforeach()
    list(JOIN lines "\n" content)
    file(CONFIGURE OUTPUT ${output} CONTENT "${content}\n" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ui})
endfunction()

# kalkulacky_form_value(form key variable): a line's value from a form's description file.
function(kalkulacky_form_value form key variable)
    file(STRINGS ${form} line REGEX "^${key}=" ENCODING UTF-8)
    string(REGEX REPLACE "^${key}=" "" line "${line}")
    set(${variable} "${line}" PARENT_SCOPE)
endfunction()

# kalkulacky_program(name ui): the program joins the list, its form described beside it.
function(kalkulacky_program name ui)
    set_property(GLOBAL APPEND PROPERTY KALKULACKY_PROGRAMS ${name})
    set_property(GLOBAL PROPERTY KALKULACKY_PROGRAM_DIR_${name} ${CMAKE_CURRENT_SOURCE_DIR})
    kalkulacky_form_description(${ui} ${CMAKE_BINARY_DIR}/programs/${name}.form)
endfunction()

# kalkulacky_programs(variable): the programs' names, in the order they were added.
function(kalkulacky_programs variable)
    get_property(programs GLOBAL PROPERTY KALKULACKY_PROGRAMS)
    set(${variable} ${programs} PARENT_SCOPE)
endfunction()

# kalkulacky_program_dir(name variable): the program's source folder.
function(kalkulacky_program_dir name variable)
    get_property(dir GLOBAL PROPERTY KALKULACKY_PROGRAM_DIR_${name})
    set(${variable} ${dir} PARENT_SCOPE)
endfunction()

# kalkulacky_program_caption(name variable): the caption of the program's window.
function(kalkulacky_program_caption name variable)
    kalkulacky_form_value(${CMAKE_BINARY_DIR}/programs/${name}.form caption caption)
    set(${variable} "${caption}" PARENT_SCOPE)
endfunction()

# kalkulacky_program_summary(name language variable): what the program does in a few words, as
# its manual page in that language says on its NAME line (en: man/NAME.1, else
# man/LANGUAGE/NAME.1), without the name.
function(kalkulacky_program_summary name language variable)
    kalkulacky_program_dir(${name} dir)
    if(language STREQUAL en)
        set(page ${dir}/man/${name}.1)
    else()
        set(page ${dir}/man/${language}/${name}.1)
    endif()
    file(STRINGS ${page} lines REGEX "^${name} \\\\- " ENCODING UTF-8)
    list(POP_FRONT lines line)
    string(REGEX REPLACE "^${name} \\\\- " "" summary "${line}")
    # The line is shown as it is: an escape would show as its backslash.
    if(summary STREQUAL "" OR summary MATCHES "\\\\")
        message(FATAL_ERROR "${page}: no NAME line \"${name} \\- TEXT\" with TEXT free of escapes")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page})
    set(${variable} "${summary}" PARENT_SCOPE)
endfunction()

# kalkulacky_write_programs(): programs.txt, once every program has been added, and the target
# "programs" that builds them all and nothing else.
function(kalkulacky_write_programs)
    kalkulacky_programs(programs)
    add_custom_target(programs DEPENDS ${programs})
    set(content)
    foreach(name IN LISTS programs)
        kalkulacky_program_dir(${name} dir)
        string(APPEND content "${name}\t${dir}\n")
    endforeach()
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/programs.txt CONTENT "${content}" @ONLY)
endfunction()
