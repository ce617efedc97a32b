# SPDX-License-Identifier: GPL-3.0-or-later
# The layering, held by the build: a folder's headers are found only by the targets that link its
# library, so that an include across an arrow the layering forbids fails to build. The arrows:
# each front end links its core and, through it, its engine (matrix_window and matrix_web:
# matrix_cells, matrix; snowflake_window and snowflake_web: snowflake_picture, snowflake); each
# engine links extended/; the desktop front ends link desktop_shell/ too, which links none of the
# others. So the two programs share only extended/ and desktop_shell/. The repository's root is no
# target's include folder.

# folder_headers(target PUBLIC|PRIVATE [FOLDER folder])
# Gives target the headers of the repository's folder (the current source folder unless given),
# included as "folder/name.h": for itself (PRIVATE), or also for whatever links it (PUBLIC). The
# include folder holds nothing but a link named after the folder, to its sources.
function(folder_headers target scope)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "FOLDER" "")
  if(arg_FOLDER)
    set(source ${PROJECT_SOURCE_DIR}/${arg_FOLDER})
  else()
    set(source ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  cmake_path(GET source FILENAME name)
  set(include ${PROJECT_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${include})
  file(CREATE_LINK ${source} ${include}/${name} SYMBOLIC)
  target_include_directories(${target} ${scope} ${include})
endfunction()

# layering_test(name LINKS target INCLUDES header FORBIDDEN|ALLOWED)
# The proof of one arrow: a file of the one include, built as a target of its own, left out of
# the build, that links the target. The test builds it: a forbidden include must fail for want of
# the header, an allowed one must build.
function(layering_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "FORBIDDEN;ALLOWED" "LINKS;INCLUDES" "")
  if(NOT TARGET ${arg_LINKS})
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/layering/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${arg_INCLUDES}\"\n")
  add_library(layering_${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(layering_${name} PRIVATE ${arg_LINKS})
  set_target_properties(layering_${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  if(arg_FORBIDDEN)
    set(expect refused)
  else()
    set(expect built)
  endif()
  add_test(NAME layering_${name}
    COMMAND ${CMAKE_COMMAND} -D BUILD_DIR=${PROJECT_BINARY_DIR} -D TARGET=layering_${name}
            -D HEADER=${arg_INCLUDES} -D EXPECT=${expect}
            -P ${PROJECT_SOURCE_DIR}/cmake/build_one_target.cmake)
  # Each builds in the tree, which one build at a time may use.
  set_tests_properties(layering_${name} PROPERTIES LABELS layering RESOURCE_LOCK build_tree
                       TIMEOUT 120)
endfunction()

# The arrows that the build must refuse, and beside them ones it must allow, so that a refusal
# is known to come from the layering and not from a broken test.
function(add_layering_tests)
  # Across the programs, at every level.
  layering_test(invermat_core_to_nivex_engine FORBIDDEN
                LINKS invermat_cells INCLUDES snowflake/snowflake.h)
  layering_test(nivex_core_to_invermat_engine FORBIDDEN
                LINKS snowflake_picture INCLUDES matrix/real48.h)
  layering_test(invermat_window_to_nivex_core FORBIDDEN
                LINKS invermat_window INCLUDES snowflake_picture/snowflake_commands.h)
  layering_test(nivex_window_to_invermat_window FORBIDDEN
                LINKS nivex_window INCLUDES matrix_window/command_line.h)
  # Up the layers.
  layering_test(engine_to_its_core FORBIDDEN
                LINKS snowflake INCLUDES snowflake_picture/pixel_canvas.h)
  layering_test(core_to_its_window FORBIDDEN
                LINKS invermat_cells INCLUDES matrix_window/command_line.h)
  layering_test(extended_to_an_engine FORBIDDEN LINKS extended INCLUDES matrix/real48.h)
  layering_test(desktop_shell_to_a_window FORBIDDEN
                LINKS desktop_shell INCLUDES snowflake_window/command_line.h)
  # Down them.
  layering_test(invermat_core_to_its_engine ALLOWED
                LINKS invermat_cells INCLUDES matrix/real48.h)
  layering_test(nivex_core_to_extended ALLOWED
                LINKS snowflake_picture INCLUDES extended/extended.h)
  layering_test(nivex_window_to_desktop_shell ALLOWED
                LINKS nivex_window INCLUDES desktop_shell/program.h)
endfunction()
