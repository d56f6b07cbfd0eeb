# SPDX-License-Identifier: GPL-3.0-or-later
# evaluator_bench: loading a 4 000-tick run file with all 28 curve windows open; one redraw.
add_executable(evaluator_bench ${CMAKE_CURRENT_LIST_DIR}/evaluator_bench.cpp)
target_link_libraries(evaluator_bench PRIVATE evalui benchmark::benchmark)
add_dependencies(evaluator_bench runtime_files)
