# SPDX-License-Identifier: GPL-3.0-or-later
# One Debian package per program, built by CPack from the install component of the same name.
find_program(DATE date REQUIRED)
execute_process(COMMAND ${DATE} -R -u -d ${RELEASE_DATE} OUTPUT_VARIABLE CHANGELOG_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(SUBSTRING ${RELEASE_DATE} 0 4 COPYRIGHT_YEAR)

# Every Debian package carries its copyright and its changelog.
set(changelogs)
foreach(PACKAGE IN ITEMS invermat nivex)
  string(TOUPPER ${PACKAGE} upper)
  set(PACKAGE_TITLE ${${upper}_TITLE})
  set(doc ${PROJECT_BINARY_DIR}/debian/${PACKAGE})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${doc}/copyright @ONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${doc}/changelog @ONLY)
  add_compressed_copy(${doc}/changelog ${doc}/changelog.gz)
  list(APPEND changelogs ${doc}/changelog.gz)
  install(FILES ${doc}/copyright ${doc}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${PACKAGE} COMPONENT ${PACKAGE})
endforeach()
add_custom_target(debian_docs ALL DEPENDS ${changelogs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${MAINTAINER})
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL invermat nivex)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Directories as Debian has them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Beyond the libraries that dpkg-shlibdeps finds: the X11 platform plugin, the faces the forms
# fall back on, and the French texts of Qt's own dialogs and command line.
set(run_time "qt6-qpa-plugins, fonts-liberation, qt6-translations-l10n")

set(CPACK_DEBIAN_INVERMAT_PACKAGE_NAME invermat)
set(CPACK_DEBIAN_INVERMAT_PACKAGE_DEPENDS ${run_time})
set(CPACK_DEBIAN_INVERMAT_DESCRIPTION
    "matrix inversion by the iterative method of Pan & Reif
Invermat inverts a square matrix of order 2 to 20, typed into a grid or
filled with random integers, by the iterative method of Pan & Reif. Every
number is kept in an emulated six-byte real, and the inverse is written
back into the cells with six decimals. A teaching program with a French
interface.")

set(CPACK_DEBIAN_NIVEX_PACKAGE_NAME nivex)
set(CPACK_DEBIAN_NIVEX_PACKAGE_DEPENDS ${run_time})
set(CPACK_DEBIAN_NIVEX_DESCRIPTION
    "von Koch snowflake drawn generation by generation
Nivex draws the successive generations of the von Koch snowflake, forward
and back, with a choice of colours, a restart from the triangle, and a
mode that draws each generation over the previous one. A teaching program
with a French interface.")

include(CPack)
