# SPDX-License-Identifier: GPL-3.0-or-later
# The one way of the WebAssembly build to make a module without threads, as a page that is not
# cross-origin isolated needs, its memory unshared: the module is built, with everything it links,
# in a tree of its own below this one (single-thread/), configured with WASM_THREADS=OFF, so that
# the toolchain compiles every object without shared memory. No folder rewrites its flags, and no
# module links objects made for threads.
#
# single_thread_module(target FOLDER folder | TESTS folder)
# Names a module of the tree without threads, and the folder its files (the module and its .wasm)
# go to: a folder of the site, or, for a module that only the tests load, a folder of this build
# tree. There the folder defines target before it calls this; in the tree with threads it defines
# no such target, whose files the tree without threads brings over.
function(single_thread_module target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER;TESTS" "")
  if(NOT WASM_THREADS)
    if(arg_TESTS)
      set(output ${PROJECT_BINARY_DIR}/single_thread_tests/${arg_TESTS})
    else()
      set(output ${PROJECT_BINARY_DIR}/single_thread_site/${arg_FOLDER})
    endif()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${output})
    if(NOT TARGET single_thread_modules)
      add_custom_target(single_thread_modules)
    endif()
    add_dependencies(single_thread_modules ${target})
    return()
  endif()
  if(TARGET single_thread_tree)
    return()
  endif()
  # Both exist before the first build, whichever of them a module goes to.
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/single-thread/single_thread_site
                      ${PROJECT_BINARY_DIR}/single-thread/single_thread_tests)
  include(ExternalProject)
  ExternalProject_Add(single_thread_tree
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${PROJECT_BINARY_DIR}/single-thread
    CMAKE_GENERATOR ${CMAKE_GENERATOR}
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
      -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
      -DWASM_THREADS=OFF
      -DEXTENDED_SOFTWARE=ON
      -DBUILD_WINDOWS=OFF
      -DBUILD_BENCHMARKS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target single_thread_modules
    INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_directory <BINARY_DIR>/single_thread_site ${SITE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_directory <BINARY_DIR>/single_thread_tests ${PROJECT_BINARY_DIR}
    # The sources are the tree's own: the build below looks at them every time.
    BUILD_ALWAYS ON)
  add_dependencies(site single_thread_tree)
endfunction()
