# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(snowflake_bench ${CMAKE_CURRENT_LIST_DIR}/snowflake_bench.cpp)
target_link_libraries(snowflake_bench PRIVATE snowflake benchmark::benchmark_main)

# Nivex's views at generation 13: the measures and the loupe, beside the step.
add_executable(snowflake_views_bench ${CMAKE_CURRENT_LIST_DIR}/snowflake_views_bench.cpp)
target_link_libraries(snowflake_views_bench PRIVATE snowflake_picture benchmark::benchmark)
