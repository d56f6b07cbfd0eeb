# SPDX-License-Identifier: GPL-3.0-or-later
# plant_step_bench: time of one PlantStep, cold and at full power.
add_executable(plant_step_bench ${CMAKE_CURRENT_LIST_DIR}/plant_step_bench.cpp)
target_link_libraries(plant_step_bench PRIVATE plantmodel benchmark::benchmark benchmark::benchmark_main)
set_target_properties(plant_step_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
