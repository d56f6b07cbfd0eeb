# SPDX-License-Identifier: GPL-3.0-or-later
# panel_redraw_bench: the console's panel drawn at the size of a 4K screen; one rescale.
add_executable(panel_redraw_bench ${CMAKE_CURRENT_LIST_DIR}/panel_redraw.cpp)
target_link_libraries(panel_redraw_bench PRIVATE consoleui benchmark::benchmark)
add_dependencies(panel_redraw_bench runtime_files)
