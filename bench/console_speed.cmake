# SPDX-License-Identifier: GPL-3.0-or-later
# console_speed_bench: CPU cost of the console window ticking every 0,25 s with automatic saving.
add_executable(console_speed_bench ${CMAKE_CURRENT_LIST_DIR}/console_speed.cpp)
target_link_libraries(console_speed_bench PRIVATE consoleui benchmark::benchmark)
add_dependencies(console_speed_bench runtime_files)
