# SPDX-License-Identifier: GPL-3.0-or-later
# node_compare_bench: PlantStep and the 7 200-tick campaign timed without Google Benchmark, so the
# same program runs natively and in WebAssembly under node (bench/node_compare.sh).
add_executable(node_compare_bench ${CMAKE_CURRENT_LIST_DIR}/node_compare.cpp)
target_link_libraries(node_compare_bench PRIVATE consolecore)
add_dependencies(node_compare_bench runtime_files)
set_target_properties(node_compare_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
