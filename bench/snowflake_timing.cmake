# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(snowflake_step_timing ${CMAKE_CURRENT_LIST_DIR}/snowflake_step_timing.cpp)
target_link_libraries(snowflake_step_timing PRIVATE snowflake)
if(EMSCRIPTEN)
  # The same program in a browser: the page that runs it and its script, beside it, for a server that isolates
  # it (bench/nivex_page_bench.mjs).
  foreach(file snowflake_step_timing.html snowflake_step_timing_page.js)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${file} ${CMAKE_CURRENT_BINARY_DIR}/${file} COPYONLY)
  endforeach()
endif()
