# SPDX-License-Identifier: GPL-3.0-or-later
# Builds TARGET in the tree BUILD_DIR, one file that includes HEADER, and checks the outcome
# against EXPECT: "built", or "refused" for want of the header, which the compilers tell as GCC's
# "HEADER: No such file or directory" or Clang's "'HEADER' file not found".
#   cmake -D BUILD_DIR=... -D TARGET=... -D HEADER=... -D EXPECT=built|refused -P build_one_target.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REPLACE "." "\\." header "${HEADER}")
if(EXPECT STREQUAL "built")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TARGET}: \"${HEADER}\" should be found, but the build failed:\n${output}")
  endif()
  message(STATUS "${TARGET}: \"${HEADER}\" found, as the layering allows")
elseif(status EQUAL 0)
  message(FATAL_ERROR "${TARGET}: \"${HEADER}\" was found, across an arrow the layering forbids")
elseif(NOT output MATCHES "${header}'?:? (No such file or directory|file not found)")
  message(FATAL_ERROR "${TARGET}: the build failed, but not for want of \"${HEADER}\":\n${output}")
else()
  message(STATUS "${TARGET}: \"${HEADER}\" not found, as the layering forbids")
endif()
