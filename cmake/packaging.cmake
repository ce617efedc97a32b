# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packaging's files that carry the identity, the version and the release notes are
# written here from them; the test debian_files keeps the checked-in debian/ files their output,
# and the target debian_files writes them over the checked-in ones after a deliberate change.
# The changelog written is the upstream one, each release's first package revision: the entries
# of a distribution (its own revisions, binNMUs, security uploads) sit on top of it.
include(${CMAKE_CURRENT_LIST_DIR}/releases.cmake)
string(SUBSTRING ${RELEASE_DATE} 0 4 COPYRIGHT_YEAR)

set(debian ${PROJECT_BINARY_DIR}/debian)
set(debian_files control copyright watch upstream/metadata)
foreach(file IN LISTS debian_files)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/${file}.in ${debian}/${file} @ONLY)
endforeach()
debian_changelog(${SOURCE_PACKAGE} ${MAINTAINER} changelog)
file(CONFIGURE OUTPUT ${debian}/changelog CONTENT "${changelog}")
list(APPEND debian_files changelog)

set(copies)
foreach(file IN LISTS debian_files)
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy ${debian}/${file}
                             ${PROJECT_SOURCE_DIR}/debian/${file})
endforeach()
add_custom_target(debian_files ${copies}
  COMMENT "Writing debian/control, copyright, changelog, watch and upstream/metadata from the identity and the releases")

# The project's own checkout only: the release tarball has no debian/, and a distribution's
# package build, whose changelog has entries of its own, leaves the label checkout out.
if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/debian)
  add_test(NAME debian_files
    COMMAND bash -c [[status=0
for file in "${@:3}"; do diff -u "$1/$file" "$2/$file" || status=1; done
[ $status -eq 0 ] || echo 'rewrite them with: cmake --build TREE --target debian_files'
exit $status]] debian_files ${PROJECT_SOURCE_DIR}/debian ${debian} ${debian_files})
  set_tests_properties(debian_files PROPERTIES LABELS checkout)
endif()
