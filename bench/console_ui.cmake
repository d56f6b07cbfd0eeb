# SPDX-License-Identifier: GPL-3.0-or-later
# console_ui_bench: CPU cost of the console window (one tick's own work; a real minute of ticking).
add_executable(console_ui_bench ${CMAKE_CURRENT_LIST_DIR}/console_ui.cpp)
target_link_libraries(console_ui_bench PRIVATE consoleui benchmark::benchmark)
add_dependencies(console_ui_bench runtime_files)
