# SPDX-License-Identifier: GPL-3.0-or-later
# console_snapshot_bench: the cost of one session snapshot (text, reading, the atomic save).
add_executable(console_snapshot_bench ${CMAKE_CURRENT_LIST_DIR}/console_snapshot.cpp)
target_link_libraries(console_snapshot_bench PRIVATE consolecore benchmark::benchmark)
add_dependencies(console_snapshot_bench runtime_files)
set_target_properties(console_snapshot_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
