# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(inverse_bench ${CMAKE_CURRENT_LIST_DIR}/inverse_bench.cpp)
target_link_libraries(inverse_bench PRIVATE matrix benchmark::benchmark benchmark::benchmark_main)
folder_headers(inverse_bench PRIVATE)

add_executable(convergence_bench ${CMAKE_CURRENT_LIST_DIR}/convergence_bench.cpp)
folder_headers(convergence_bench PRIVATE)
target_link_libraries(convergence_bench PRIVATE invermat_cells benchmark::benchmark)
