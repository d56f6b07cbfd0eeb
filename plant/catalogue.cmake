add_library(catalogue STATIC
  ${CMAKE_CURRENT_LIST_DIR}/catalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cp1250.cpp
  ${CMAKE_CURRENT_LIST_DIR}/folders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ini_file.cpp)
target_include_directories(catalogue PUBLIC ${CMAKE_CURRENT_LIST_DIR})
set_target_properties(catalogue PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
