# SPDX-License-Identifier: GPL-3.0-or-later
# Who the programs are, for their command lines, desktop data and packages: the one place of the
# names, addresses and ids that stand in for the real ones until they are chosen.
set(INVERMAT_ID org.invermatnivex.Invermat)
set(NIVEX_ID org.invermatnivex.Nivex)
set(INVERMAT_TITLE Invermat)
set(NIVEX_TITLE Nivex)
set(DEVELOPER_NAME "Invermat and Nivex developers")
set(MAINTAINER "${DEVELOPER_NAME} <team@invermatnivex.org>")
# The browser edition's site, which also serves the screenshots that the metainfo names.
set(HOMEPAGE https://invermatnivex.org/)
set(SCREENSHOTS_URL ${HOMEPAGE}screenshots/)
# The Debian source package that builds both programs' packages, which is also the name of the
# release tarballs (SOURCE_PACKAGE-VERSION.tar.gz, made by scripts/release), published under
# RELEASES_URL.
set(SOURCE_PACKAGE invermatnivex)
set(RELEASES_URL ${HOMEPAGE}releases/)
# The sources' repository, which holds the Debian packaging too, and the bug tracker.
set(VCS_GIT ${HOMEPAGE}git/${SOURCE_PACKAGE}.git)
set(VCS_BROWSER ${HOMEPAGE}git/${SOURCE_PACKAGE})
set(BUG_DATABASE ${HOMEPAGE}bugs/)
set(BUG_SUBMIT ${HOMEPAGE}bugs/new)
# SPDX: the programs are free software; the metainfo files are free to copy, as AppStream asks.
set(PROJECT_LICENSE GPL-3.0-or-later)
set(METADATA_LICENSE FSFAP)

# The programs read the version and their desktop ids from one generated header.
configure_file(${CMAKE_CURRENT_LIST_DIR}/program_identity.h.in
               ${PROJECT_BINARY_DIR}/generated/program_identity.h @ONLY)
add_library(program_identity INTERFACE)
target_include_directories(program_identity INTERFACE ${PROJECT_BINARY_DIR}/generated)
