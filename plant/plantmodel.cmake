# plantmodel: plant state, thermal bodies, start-up and the step. No Qt.
add_library(plantmodel STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/thermal_body.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/plant_start_up.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reactor_step.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/circuit_stage.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/damage_random.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/plant_step.cpp)
target_include_directories(plantmodel PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(plantmodel PUBLIC catalogue)
set_target_properties(plantmodel PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
# No floating-point traps are used: lets the compiler schedule the step more freely; results stay
# bit for bit the same (the golden tests pin them).
target_compile_options(plantmodel PRIVATE -fno-trapping-math)
