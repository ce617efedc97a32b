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

# On 32-bit x86 GCC and Clang compute double in the x87 unit, with its 64-bit significand and
# wider exponent until a value is stored: a result could differ in its last bit from every
# other target's. SSE2 computes double as x86-64 does (the packages depend on sse2-support on
# i386); the extended format stays the x87 unit's.
if(X87_HARDWARE AND CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-msse2 -mfpmath=sse)
endif()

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
