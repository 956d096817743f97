# SPDX-License-Identifier: MIT
# What a Windows program of the project carries besides its code: an icon made from its SVG, a
# version resource, a manifest, the forms' font and the toolkit's Czech texts. Included from the
# top-level list on Windows only.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
include(${PROJECT_SOURCE_DIR}/cmake/embedded-resources.cmake)

# The copyright line of the programs and their installer is the licence's own, with the sign
# Windows shows in a file's details.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE KALKULACKY_COPYRIGHT ENCODING UTF-8 REGEX "^Copyright \\(c\\) ")
string(REPLACE "(c)" "©" KALKULACKY_COPYRIGHT "${KALKULACKY_COPYRIGHT}")

# The sizes of a program's icon, each drawn from its SVG.
set(KALKULACKY_ICON_SIZES 16 24 32 48 64 256)

# kalkulacky_windows_program(target svg): the resources of one Windows program.
function(kalkulacky_windows_program target svg)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_windows)
    set_property(GLOBAL PROPERTY KALKULACKY_ICON_DIR_${target} ${out})
    set(pngs)
    set(render)
    # Every size is stored as PNG, which Windows reads since Vista: as bitmaps, the six sizes
    # took 0.3 MB of each program, as PNG they take 10 KB.
    foreach(size ${KALKULACKY_ICON_SIZES})
        list(APPEND pngs -r ${out}/icon-${size}.png)
        list(APPEND render COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${out}/icon-${size}.png ${svg})
    endforeach()
    add_custom_command(OUTPUT ${out}/${target}.ico
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
        ${render}
        COMMAND ${ICOTOOL} -c -o ${out}/${target}.ico ${pngs}
        DEPENDS ${svg}
        COMMENT "Icon of ${target} from its SVG"
        VERBATIM)

    kalkulacky_program_caption(${target} KALKULACKY_CAPTION)
    set(KALKULACKY_TARGET ${target})
    set(KALKULACKY_ICON ${out}/${target}.ico)
    set(KALKULACKY_MANIFEST ${KALKULACKY_WINDOWS_DIR}/program.manifest)
    string(REPLACE "." "," KALKULACKY_VERSION_COMMAS "${PROJECT_VERSION}.0")
    configure_file(${KALKULACKY_WINDOWS_DIR}/program.rc.in ${out}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${out}/${target}.rc ${out}/${target}.ico)
    set_source_files_properties(${out}/${target}.rc PROPERTIES
        OBJECT_DEPENDS "${out}/${target}.ico;${KALKULACKY_MANIFEST}")
    kalkulacky_embedded_resources(${target})
    kalkulacky_embedded_font_test(${target})
    # The executable is stripped: its symbols are of no use to a user.
    target_link_options(${target} PRIVATE -s)
endfunction()
