# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings for every target, in each compiler's own spelling.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra -Wpedantic)
elseif(MSVC)
  add_compile_options(/W4)
endif()

# The last bits of every result depend on strict evaluation: no contraction into fused
# multiply-adds, no value-changing optimisations. Public, since the engines' headers compute
# inline in the code that includes them.
function(strict_float target)
  target_compile_options(${target} PUBLIC
    $<$<CXX_COMPILER_ID:GNU,Clang>:-ffp-contract=off -fno-fast-math>
    $<$<CXX_COMPILER_ID:MSVC>:/fp:strict>)
endfunction()

if(SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "SANITIZE needs GCC or Clang")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Bounds and precondition checks inside the standard library.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

if(SANITIZE_THREAD)
  if(SANITIZE OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "SANITIZE_THREAD needs GCC or Clang, and no other sanitizer")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
