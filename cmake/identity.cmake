# SPDX-License-Identifier: GPL-3.0-or-later
# Who the programs are, for their command lines, desktop data and packages.
set(INVERMAT_ID org.invermatnivex.Invermat)
set(NIVEX_ID org.invermatnivex.Nivex)
set(INVERMAT_TITLE Invermat)
set(NIVEX_TITLE Nivex)
set(DEVELOPER_ID org.invermatnivex)
set(DEVELOPER_NAME "Invermat and Nivex developers")
set(MAINTAINER "${DEVELOPER_NAME} <team@invermatnivex.org>")
# SPDX: no licence has been granted, so all rights are reserved. The metainfo files themselves
# are free to copy, as AppStream asks.
set(PROJECT_LICENSE LicenseRef-proprietary)
set(METADATA_LICENSE FSFAP)

# The programs read the version and their desktop ids from one generated header.
configure_file(${CMAKE_CURRENT_LIST_DIR}/program_identity.h.in
               ${PROJECT_BINARY_DIR}/generated/program_identity.h @ONLY)
add_library(program_identity INTERFACE)
target_include_directories(program_identity INTERFACE ${PROJECT_BINARY_DIR}/generated)
