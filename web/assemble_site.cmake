# SPDX-License-Identifier: GPL-3.0-or-later
# Lays the site's own files into SITE_DIR: the landing page, its style and the programs' icons.
# Each program's page folder is added beside them by its own build.
#   cmake -D SITE_DIR=build/wasm/site -P web/assemble_site.cmake
if(NOT SITE_DIR)
  message(FATAL_ERROR "SITE_DIR is not set")
endif()
get_filename_component(source_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

file(MAKE_DIRECTORY "${SITE_DIR}/icons")
file(COPY "${source_root}/web/site/" DESTINATION "${SITE_DIR}")
file(COPY
  "${source_root}/matrix_window/desktop/invermat.svg"
  "${source_root}/snowflake_window/desktop/nivex.svg"
  DESTINATION "${SITE_DIR}/icons")
