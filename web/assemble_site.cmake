# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the site's service worker into SITE_DIR, the last step of the site's build: the worker's
# code (WORKER) after the site's version, a hash of the contents of the files FILE_LIST names, and
# the addresses it keeps, those files and each folder by its index.html. The file is rewritten
# only when that changes, so that a browser sees a new worker exactly when the site is new. With
# PRUNE, a file that an earlier build laid out and this one no longer lists is removed, so that
# the build's folder serves exactly this build (the tests' copies add files of their own).
#   cmake -D SITE_DIR=build/wasm/site -D FILE_LIST=build/wasm/site_files.txt \
#         -D WORKER=web/service_worker.js [-D PRUNE=ON] -P web/assemble_site.cmake
cmake_minimum_required(VERSION 3.25)

foreach(variable SITE_DIR FILE_LIST WORKER)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

file(STRINGS "${FILE_LIST}" files)
set(digests "")
set(addresses "")
foreach(file IN LISTS files)
  if(NOT EXISTS "${SITE_DIR}/${file}")
    message(FATAL_ERROR "The site has no ${file}, which its build lists")
  endif()
  file(SHA256 "${SITE_DIR}/${file}" digest)
  string(APPEND digests "${digest}  ${file}\n")
  if(file STREQUAL "index.html")
    string(APPEND addresses "  './',\n")
  elseif(file MATCHES "^(.*/)index\\.html$")
    string(APPEND addresses "  '${CMAKE_MATCH_1}',\n")
  endif()
  string(APPEND addresses "  '${file}',\n")
endforeach()
if(PRUNE)
  file(GLOB_RECURSE laid_out RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
  foreach(file IN LISTS laid_out)
    if(NOT file IN_LIST files AND NOT file STREQUAL "service_worker.js")
      file(REMOVE "${SITE_DIR}/${file}")
    endif()
  endforeach()
  # Then the folders left empty, the deepest first.
  file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
  list(SORT folders ORDER DESCENDING)
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY "${SITE_DIR}/${folder}")
      file(GLOB inside "${SITE_DIR}/${folder}/*")
      if(NOT inside)
        file(REMOVE_RECURSE "${SITE_DIR}/${folder}")
      endif()
    endif()
  endforeach()
endif()

file(SHA256 "${WORKER}" digest)
string(APPEND digests "${digest}  service_worker.js\n")
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 version)

file(READ "${WORKER}" code)
string(REGEX REPLACE "^// SPDX-License-Identifier: [^\n]*\n" "" code "${code}")
set(worker "// SPDX-License-Identifier: GPL-3.0-or-later
// Written by the site's build (web/assemble_site.cmake) from web/service_worker.js: this build's
// version, a hash of its files, and the addresses kept for offline use.
const siteVersion = '${version}';
const siteAddresses = [
${addresses}];
${code}")

set(output "${SITE_DIR}/service_worker.js")
set(old "")
if(EXISTS "${output}")
  file(READ "${output}" old)
endif()
if(NOT old STREQUAL worker)
  file(WRITE "${output}" "${worker}")
endif()
