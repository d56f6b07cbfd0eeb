# SPDX-License-Identifier: GPL-3.0-or-later
# trend_memory_bench: the console window's memory over a one-minute 300-day campaign with trend
# windows open.
add_executable(trend_memory_bench ${CMAKE_CURRENT_LIST_DIR}/trend_memory.cpp)
target_link_libraries(trend_memory_bench PRIVATE consoleui benchmark::benchmark)
add_dependencies(trend_memory_bench runtime_files)
