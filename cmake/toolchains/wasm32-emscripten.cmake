# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-build for WebAssembly with Debian's Emscripten; the tests run under node.
set(EMSCRIPTEN_SYSTEM_PROCESSOR wasm32)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Debian's emcc runs its JavaScript tools with the system's node, which finds their modules
# only where Debian puts them.
set(EMSCRIPTEN_NODE_PATH /usr/share/nodejs)
set(ENV{NODE_PATH} ${EMSCRIPTEN_NODE_PATH})
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${EMSCRIPTEN_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${EMSCRIPTEN_NODE_PATH})

# The engines report errors by exceptions, which Emscripten leaves out unless asked.
#
# The snowflake refines on several threads, which are Web Workers sharing the module's memory.
# main runs on a thread of its own, so that the runtime can start a worker while main waits for
# its threads; the workers it started serve again for later threads.
#
# Memory grows on demand up to wasm32's whole 4 GiB, and an allocation that finds none left
# fails as it does natively. Growing a shared memory slows only JavaScript's views of it, and
# the engines never compute in JavaScript.
#
# WASM_THREADS=OFF builds without threads, as a page that is not cross-origin isolated needs:
# its memory cannot be shared with workers.
if(NOT DEFINED WASM_THREADS)
  set(WASM_THREADS ON)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WASM_THREADS)
if(WASM_THREADS)
  set(CMAKE_CXX_FLAGS_INIT "-fexceptions -pthread")
  set(CMAKE_EXE_LINKER_FLAGS_INIT
      "-fexceptions -pthread -sPROXY_TO_PTHREAD -sEXIT_RUNTIME \
-sALLOW_MEMORY_GROWTH -sMAXIMUM_MEMORY=4GB -Wno-pthreads-mem-growth")
else()
  set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sEXIT_RUNTIME -sALLOW_MEMORY_GROWTH -sMAXIMUM_MEMORY=4GB")
endif()

# node 20 has a global fetch; the emitted loader, seeing it, would fetch the module from a file
# path as a browser fetches a URL, and fail.
find_program(NODE_PROGRAM NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NODE_PROGRAM} --no-experimental-fetch)
