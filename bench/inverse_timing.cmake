# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(inverse_step_timing ${CMAKE_CURRENT_LIST_DIR}/inverse_step_timing.cpp)
target_link_libraries(inverse_step_timing PRIVATE matrix)
folder_headers(inverse_step_timing PRIVATE)
