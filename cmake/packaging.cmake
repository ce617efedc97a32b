# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian source package's files that carry the identity, the version and the release notes
# are written here from them; the test keeps the checked-in debian/ files their output, and the
# target debian_files writes them over the checked-in ones after a deliberate change.
include(${CMAKE_CURRENT_LIST_DIR}/releases.cmake)
string(SUBSTRING ${RELEASE_DATE} 0 4 COPYRIGHT_YEAR)

set(debian ${PROJECT_BINARY_DIR}/debian)
foreach(file IN ITEMS control copyright)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/${file}.in ${debian}/${file} @ONLY)
endforeach()
debian_changelog(${SOURCE_PACKAGE} ${MAINTAINER} changelog)
file(CONFIGURE OUTPUT ${debian}/changelog CONTENT "${changelog}")
set(written ${debian}/control ${debian}/copyright ${debian}/changelog)

add_custom_target(debian_files
  COMMAND ${CMAKE_COMMAND} -E copy ${written} ${PROJECT_SOURCE_DIR}/debian/
  COMMENT "Writing debian/control, copyright and changelog from the identity and the releases")
add_test(NAME debian_files
  COMMAND bash -c "diff -u --from-file \"$0\" \"$@\" ||
                   { echo 'rewrite them with: cmake --build TREE --target debian_files'; exit 1; }"
          ${PROJECT_SOURCE_DIR}/debian ${written})
set_tests_properties(debian_files PROPERTIES LABELS packaging)
