# SPDX-License-Identifier: MIT
# kalkulacky_bare_window(): the yardstick of ./run bench, a bare Qt window built as the programs
# are (bench/ on Linux, beside the site in the browser build).
function(kalkulacky_bare_window)
    qt_add_executable(bare_window ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/barewindow.cpp)
    target_link_libraries(bare_window PRIVATE Qt6::Widgets)
    kalkulacky_target_options(bare_window)
endfunction()
