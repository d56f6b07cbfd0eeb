# SPDX-License-Identifier: GPL-3.0-or-later
# evaluator_campaign_bench: a 432 000-tick campaign loaded, all 28 curve windows opened, redrawn.
add_executable(evaluator_campaign_bench ${CMAKE_CURRENT_LIST_DIR}/evaluator_campaign.cpp)
target_link_libraries(evaluator_campaign_bench PRIVATE evalui benchmark::benchmark)
add_dependencies(evaluator_campaign_bench runtime_files)
