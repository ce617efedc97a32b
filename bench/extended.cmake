# SPDX-License-Identifier: GPL-3.0-or-later
# The software extended arithmetic beside the x87 unit, per operation; and the long
# differential run of the one against the other, a program of its own outside the suite.
add_executable(extended_bench ${CMAKE_CURRENT_LIST_DIR}/extended_bench.cpp)
target_link_libraries(extended_bench PRIVATE extended benchmark::benchmark_main)
if(X87_HARDWARE)
  target_compile_definitions(extended_bench PRIVATE X87_HARDWARE=1)
  add_executable(extended_differential ${CMAKE_CURRENT_LIST_DIR}/extended_differential.cpp)
  target_link_libraries(extended_differential PRIVATE x87_differential)
endif()
