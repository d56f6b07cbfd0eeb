# SPDX-License-Identifier: GPL-3.0-or-later
# Reading one quantity's points from a run file of 4 000 tick records.
add_executable(runfile_read_bench ${CMAKE_CURRENT_LIST_DIR}/runfile_read.cpp)
target_link_libraries(runfile_read_bench PRIVATE runfile benchmark::benchmark)
set_target_properties(runfile_read_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
