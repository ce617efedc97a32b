# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(inverse_bench ${CMAKE_CURRENT_LIST_DIR}/inverse_bench.cpp)
target_link_libraries(inverse_bench PRIVATE matrix benchmark::benchmark benchmark::benchmark_main)

add_executable(convergence_bench ${CMAKE_CURRENT_LIST_DIR}/convergence_bench.cpp)
target_include_directories(convergence_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(convergence_bench PRIVATE invermat_cells benchmark::benchmark)
