# SPDX-License-Identifier: GPL-3.0-or-later
# trend_windows_bench: a trend window's redraw over a long run; the console ticking with three
# trend windows open.
add_executable(trend_windows_bench ${CMAKE_CURRENT_LIST_DIR}/trend_windows.cpp)
target_link_libraries(trend_windows_bench PRIVATE consoleui benchmark::benchmark)
add_dependencies(trend_windows_bench runtime_files)
