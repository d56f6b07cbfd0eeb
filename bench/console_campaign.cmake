# SPDX-License-Identifier: GPL-3.0-or-later
# console_campaign_bench: a headless 300-day campaign at one-hour steps with recording on.
add_executable(console_campaign_bench ${CMAKE_CURRENT_LIST_DIR}/console_campaign.cpp)
target_link_libraries(console_campaign_bench PRIVATE consolecore benchmark::benchmark)
add_dependencies(console_campaign_bench runtime_files)
set_target_properties(console_campaign_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
