# SPDX-License-Identifier: GPL-3.0-or-later
# The unit tests in TARGET, found by GoogleTest and run on Qt's offscreen platform (or PLATFORM,
# the value of QT_QPA_PLATFORM), labelled after the folder above the tests' own.
function(add_offscreen_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "PLATFORM" "")
  if(NOT ARG_PLATFORM)
    set(ARG_PLATFORM offscreen)
  endif()
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  get_filename_component(folder ${folder} NAME)
  gtest_discover_tests(${target} NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${ARG_PLATFORM}" LABELS ${folder}
    DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# The tests of a program's window, named and labelled after the window's folder: the unit tests
# in TEST_TARGET (add_offscreen_tests); the program's command line; and SMOKE_SCRIPT driving the
# real program in an X server of its own (started with XVFB_OPTIONS), given the program and
# SMOKE_ARGS. Tests that need an X server carry the label xvfb, which a build without one leaves
# out.
function(add_window_tests program)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "TEST_TARGET;NAME;PLATFORM;SMOKE_SCRIPT"
                        "XVFB_OPTIONS;SMOKE_ARGS")
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  get_filename_component(folder ${folder} NAME)

  add_offscreen_tests(${ARG_TEST_TARGET} PLATFORM ${ARG_PLATFORM})

  add_test(NAME ${program}_command_line
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-command-line $<TARGET_FILE:${program}>
                   ${ARG_NAME} ${PROJECT_VERSION})
  add_test(NAME ${program}_smoke
           COMMAND ${WITH_XVFB} ${ARG_XVFB_OPTIONS} bash ${ARG_SMOKE_SCRIPT}
                   $<TARGET_FILE:${program}> ${ARG_SMOKE_ARGS})
  set_tests_properties(${program}_command_line PROPERTIES TIMEOUT 120 LABELS ${folder})
  # The smoke test leaves the window's picture at its most telling moment, for the metainfo.
  set_tests_properties(${program}_smoke PROPERTIES TIMEOUT 120 LABELS "${folder};xvfb"
    ENVIRONMENT SCREENSHOT=${CMAKE_CURRENT_BINARY_DIR}/${program}_screenshot.png)
endfunction()
