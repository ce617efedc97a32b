# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(draw_bench ${CMAKE_CURRENT_LIST_DIR}/draw_bench.cpp)
target_link_libraries(draw_bench PRIVATE nivex_window benchmark::benchmark)

add_executable(window_block_bench ${CMAKE_CURRENT_LIST_DIR}/window_block_bench.cpp)
target_link_libraries(window_block_bench PRIVATE nivex_window benchmark::benchmark)

add_executable(convergence_window_bench ${CMAKE_CURRENT_LIST_DIR}/convergence_window_bench.cpp)
target_link_libraries(convergence_window_bench PRIVATE invermat_window benchmark::benchmark)
