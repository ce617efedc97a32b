# SPDX-License-Identifier: GPL-3.0-or-later
# The releases, newest first, with each program's notes in English and in French. The metainfo's
# <releases> and the Debian changelog are written from here; the newest must be the project's
# version and release date.
include_guard(GLOBAL)

set(RELEASES 1.0.0)

set(RELEASE_1.0.0_DATE 2026-12-21)
set(RELEASE_1.0.0_INVERMAT_EN
    "The first release. Matrices of order 2 to 20, typed, pasted as spreadsheet blocks or \
filled with random integers, are inverted in six-byte reals and written back with six decimals.")
set(RELEASE_1.0.0_INVERMAT_FR
    "La première version. Les matrices d’ordre 2 à 20, saisies, collées en blocs de tableur ou \
remplies d’entiers au hasard, sont inversées en réels de six octets et réécrites avec six \
décimales.")
set(RELEASE_1.0.0_NIVEX_EN
    "The first release. The snowflake is drawn forward and back from the triangle, in colours \
of one’s choice, each generation erased or drawn over; long steps show their progress and can \
be cancelled.")
set(RELEASE_1.0.0_NIVEX_FR
    "La première version. Le flocon est dessiné en avant et en arrière à partir du triangle, \
dans les couleurs choisies, chaque génération effacée ou dessinée par-dessus ; les longues \
étapes montrent leur progression et peuvent être annulées.")

list(GET RELEASES 0 newest)
if(NOT newest STREQUAL PROJECT_VERSION OR NOT RELEASE_${newest}_DATE STREQUAL RELEASE_DATE)
  message(FATAL_ERROR "cmake/releases.cmake has no notes for ${PROJECT_VERSION} of ${RELEASE_DATE}")
endif()

# The <release> elements of PROGRAM's metainfo, into OUT.
function(metainfo_releases program out)
  string(TOUPPER ${program} upper)
  set(xml "")
  foreach(version IN LISTS RELEASES)
    set(xml "${xml}    <release version=\"${version}\" date=\"${RELEASE_${version}_DATE}\">\n")
    string(APPEND xml "      <description>\n")
    foreach(language IN ITEMS EN FR)
      string(REPLACE "&" "&amp;" note "${RELEASE_${version}_${upper}_${language}}")
      set(lang "")
      if(language STREQUAL FR)
        set(lang " xml:lang=\"fr\"")
      endif()
      string(APPEND xml "        <p${lang}>${note}</p>\n")
    endforeach()
    string(APPEND xml "      </description>\n    </release>\n")
  endforeach()
  string(REGEX REPLACE "\n$" "" xml "${xml}")
  set(${out} "${xml}" PARENT_SCOPE)
endfunction()

# TEXT broken into lines of at most 78 columns, the first after FIRST, the others after INDENT.
function(wrap_text text first indent out)
  # A semicolon would split CMake's list of words.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE " " ";" words "${text}")
  set(result "${first}")
  set(line "${first}")
  set(start TRUE)
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(start)
      string(APPEND line "${word}")
      string(APPEND result "${word}")
      set(start FALSE)
    elseif(length GREATER 78)
      set(line "${indent}${word}")
      string(APPEND result "\n${indent}${word}")
    else()
      string(APPEND line " ${word}")
      string(APPEND result " ${word}")
    endif()
  endforeach()
  string(REPLACE "<semicolon>" ";" result "${result}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The Debian changelog of the source package SOURCE, signed by MAINTAINER, into OUT: for each
# release its upstream's own package, revision 1, on which a distribution's entries sit.
function(debian_changelog source maintainer out)
  find_program(DATE date REQUIRED)
  set(text "")
  foreach(version IN LISTS RELEASES)
    execute_process(COMMAND ${DATE} -R -u -d ${RELEASE_${version}_DATE} OUTPUT_VARIABLE date
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND text "${source} (${version}-1) unstable; urgency=medium\n\n")
    foreach(program IN ITEMS Invermat Nivex)
      string(TOUPPER ${program} upper)
      wrap_text("${program}: ${RELEASE_${version}_${upper}_EN}" "  * " "    " entry)
      string(APPEND text "${entry}\n")
    endforeach()
    string(APPEND text "\n -- ${maintainer}  ${date}\n\n")
  endforeach()
  string(REGEX REPLACE "\n\n$" "\n" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
