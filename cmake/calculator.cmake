# SPDX-License-Identifier: MIT
# A calculator is a folder with its form (tform1.ui and its handlers), its arithmetic, main.cpp,
# its entries, icon, manual pages and black-box scenario, and tests/; its CMakeLists.txt is
# kalkulacky_calculator() and its tests' kalkulacky_calculator_tests().

# A form description is compiled with string-based connections: a handler named wrongly then
# reports at run time, where a test turns the report into a failure.
function(kalkulacky_ui_options target)
    set_target_properties(${target} PROPERTIES
        AUTOUIC_OPTIONS "--connections;string;--no-autoconnection")
endfunction()

# kalkulacky_calculator(name arithmetic sources...): one program of one form, in three targets: its
# arithmetic without Qt (library <arithmetic>), its form and handlers (library <name>_form, which
# main.cpp and the tests both link) and the program itself, which joins the build's list of
# programs; the platform's file adds what the program carries and installs there.
function(kalkulacky_calculator name arithmetic)
    kalkulacky_program(${name} ${CMAKE_CURRENT_SOURCE_DIR}/tform1.ui)
    add_library(${arithmetic} STATIC ${ARGN})
    target_include_directories(${arithmetic} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    kalkulacky_target_options(${arithmetic})

    qt_add_library(${name}_form STATIC tform1.cpp tform1.h tform1.ui)
    target_include_directories(${name}_form PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
                               ${CMAKE_CURRENT_BINARY_DIR}/${name}_form_autogen/include)
    target_link_libraries(${name}_form PUBLIC forms ${arithmetic})
    kalkulacky_ui_options(${name}_form)
    kalkulacky_target_options(${name}_form)

    qt_add_executable(${name} WIN32 main.cpp)
    # (First: the platform may put libraries at the head of the link.)
    kalkulacky_platform_program(${name})
    target_link_libraries(${name} PRIVATE ${name}_form)
    kalkulacky_target_options(${name})
endfunction()

# kalkulacky_calculator_tests(name arithmetic_test arithmetic): a calculator's tests, from its
# tests/ folder: its arithmetic alone; its window, again at scale 2 and on a display; random input,
# on a display too; and the build's description of its form.
function(kalkulacky_calculator_tests name arithmetic_test arithmetic)
    kalkulacky_qt_test(${arithmetic_test} ${arithmetic_test}.cpp ${arithmetic})
    kalkulacky_qt_test(tst_${name}_tform1 tst_tform1.cpp ${name}_form forms_testsupport)
    # The random-input test's watchdog is a thread, which a page has not.
    if(KALKULACKY_PLATFORM_THREADS)
        kalkulacky_qt_test(tst_${name}_random tst_random.cpp ${name}_form forms_testsupport)
    endif()
    # What the build says of the form, against the form uic builds; the description is carried
    # as a resource, which a test reads on every platform (a page has no build tree).
    kalkulacky_qt_test(tst_${name}_description ${PROJECT_SOURCE_DIR}/testing/tst_formdescription.cpp
                       ${name}_form forms_testsupport)
    qt_add_resources(tst_${name}_description kalkulacky_form_description PREFIX /kalkulacky
        BASE ${CMAKE_BINARY_DIR}/programs FILES ${CMAKE_BINARY_DIR}/programs/${name}.form)
    target_compile_definitions(tst_${name}_description PRIVATE
        KALKULACKY_FORM_DESCRIPTION=":/kalkulacky/${name}.form")
    # The program itself under a user's and an administrator's font rules, where fontconfig
    # applies them: on Linux, on an X server.
    if(KALKULACKY_PLATFORM STREQUAL "linux")
        kalkulacky_test_executable(tst_${name}_fontrules
                                   ${PROJECT_SOURCE_DIR}/testing/tst_fontrules.cpp Qt6::Gui)
        target_include_directories(tst_${name}_fontrules PRIVATE ${PROJECT_SOURCE_DIR}/forms/tests)
        get_target_property(program_dir ${name} SOURCE_DIR)
        target_compile_definitions(tst_${name}_fontrules PRIVATE
            KALKULACKY_PROGRAM="$<TARGET_FILE:${name}>"
            KALKULACKY_FORM_DESCRIPTION="${CMAKE_BINARY_DIR}/programs/${name}.form"
            KALKULACKY_FORM_UI="${program_dir}/tform1.ui")
        add_dependencies(tst_${name}_fontrules ${name})
        kalkulacky_qt_test_on_display(tst_${name}_fontrules)
    endif()
    kalkulacky_qt_test_scaled(tst_${name}_tform1)
    kalkulacky_qt_test_on_display(tst_${name}_tform1)
    kalkulacky_qt_test_on_display(tst_${name}_random)
    kalkulacky_long_test(tst_${name}_random)
endfunction()
