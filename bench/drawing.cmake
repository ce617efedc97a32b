if(TARGET nivex_window)
  add_executable(draw_bench ${CMAKE_CURRENT_SOURCE_DIR}/draw_bench.cpp)
  target_link_libraries(draw_bench PRIVATE nivex_window benchmark::benchmark)
endif()
