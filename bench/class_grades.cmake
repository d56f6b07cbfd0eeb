# SPDX-License-Identifier: GPL-3.0-or-later
# class_grades_bench: a class of 30 run files of 7 200 ticks graded as --grade does.
add_executable(class_grades_bench ${CMAKE_CURRENT_LIST_DIR}/class_grades.cpp)
target_link_libraries(class_grades_bench PRIVATE evalcore benchmark::benchmark)
add_dependencies(class_grades_bench runtime_files)
