# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(snowflake_step_timing ${CMAKE_CURRENT_LIST_DIR}/snowflake_step_timing.cpp)
target_link_libraries(snowflake_step_timing PRIVATE snowflake)
if(EMSCRIPTEN)
  # The same program in a browser: the page that runs it, beside it, for a server that isolates
  # it (bench/nivex_page_bench.mjs).
  configure_file(${CMAKE_CURRENT_LIST_DIR}/snowflake_step_timing.html
                 ${CMAKE_CURRENT_BINARY_DIR}/snowflake_step_timing.html COPYONLY)
endif()
