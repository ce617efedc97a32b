# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(inverse_bench ${CMAKE_CURRENT_LIST_DIR}/inverse_bench.cpp)
target_link_libraries(inverse_bench PRIVATE matrix benchmark::benchmark benchmark::benchmark_main)
folder_headers(inverse_bench PRIVATE)
