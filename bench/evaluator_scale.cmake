# SPDX-License-Identifier: GPL-3.0-or-later
# evaluator_scale_bench: atomeval's --png, --csv and --grade and the window's load at full scale
# beside wc -l.
add_executable(evaluator_scale_bench ${CMAKE_CURRENT_LIST_DIR}/evaluator_scale.cpp)
target_link_libraries(evaluator_scale_bench PRIVATE evalui runfile)
add_dependencies(evaluator_scale_bench atomeval runtime_files)
