# SPDX-License-Identifier: GPL-3.0-or-later
include(${CMAKE_CURRENT_LIST_DIR}/releases.cmake)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)

# The icon sizes the desktops look for, and those of them that the window shows.
set(ICON_SIZES 16 22 24 32 48 64 128 256)
set(WINDOW_ICON_SIZES 48 256)

# Everything that the programs' install components take, for a build that runs no test.
add_custom_target(programs)

# The width and height of a PNG image, from its header.
function(png_size file width height)
  file(READ ${file} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${header} 0 8 w)
  string(SUBSTRING ${header} 8 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${width} ${w} PARENT_SCOPE)
  set(${height} ${h} PARENT_SCOPE)
endfunction()

# Installs a program with its data from desktop/ beside it: the menu entry, the AppStream
# metainfo, and the icon with its PNGs at every size in ICON_SIZES, rendered here, all named by
# the program's desktop id; and its manual page, in English and in French. The window shows the
# PNGs of WINDOW_ICON_SIZES, from WINDOW_TARGET's resources under ":/icon/". The metainfo names
# the screenshot desktop/PROGRAM_screenshot.png by its address on the site. Everything goes into
# the install component named after the program, and the entry and the metainfo are checked by
# the desktop's own validators.
function(install_desktop_program program)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "ID;WINDOW_TARGET" "")
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/desktop)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/desktop)
  set(DESKTOP_ID ${ARG_ID})
  set(desktop_pngs)
  configure_file(${src}/${program}.desktop.in ${out}/${ARG_ID}.desktop @ONLY)
  metainfo_releases(${program} RELEASES_XML)
  set(SCREENSHOT_URL ${SCREENSHOTS_URL}${program}_screenshot.png)
  png_size(${src}/${program}_screenshot.png SCREENSHOT_WIDTH SCREENSHOT_HEIGHT)
  configure_file(${src}/${program}.metainfo.xml.in ${out}/${ARG_ID}.metainfo.xml @ONLY)

  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  set(window_pngs)
  foreach(size IN LISTS ICON_SIZES)
    set(png ${out}/${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${src}/${program}.svg
      DEPENDS ${src}/${program}.svg VERBATIM)
    if(size IN_LIST WINDOW_ICON_SIZES)
      list(APPEND window_pngs ${png})
    else()
      list(APPEND desktop_pngs ${png})
    endif()
    install(FILES ${png} DESTINATION ${icons}/${size}x${size}/apps RENAME ${ARG_ID}.png
            COMPONENT ${program})
  endforeach()
  qt_add_resources(${ARG_WINDOW_TARGET} ${program}_icon PREFIX /icon BASE ${out}
                   FILES ${window_pngs})
  add_custom_target(${program}_icons ALL DEPENDS ${desktop_pngs})

  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${program})
  install(FILES ${out}/${ARG_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
          COMPONENT ${program})
  install(FILES ${out}/${ARG_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
          COMPONENT ${program})
  install(FILES ${src}/${program}.svg DESTINATION ${icons}/scalable/apps RENAME ${ARG_ID}.svg
          COMPONENT ${program})

  set(manuals)
  set(pages ${program}.1 man1 ${program}.fr.1 fr/man1)
  while(pages)
    list(POP_FRONT pages page directory)
    configure_file(${src}/${page}.in ${out}/${page} @ONLY)
    add_compressed_copy(${out}/${page} ${out}/${page}.gz)
    list(APPEND manuals ${out}/${page}.gz)
    install(FILES ${out}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${directory}
            RENAME ${program}.1.gz COMPONENT ${program})
  endwhile()
  add_custom_target(${program}_manuals ALL DEPENDS ${manuals})
  add_dependencies(programs ${program} ${program}_icons ${program}_manuals)

  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  add_test(NAME ${program}_desktop_entry
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-desktop-entry ${DESKTOP_FILE_VALIDATE}
                   ${out}/${ARG_ID}.desktop)
  add_test(NAME ${program}_metainfo
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-metainfo ${APPSTREAMCLI} validate
                   ${out}/${ARG_ID}.metainfo.xml)
  # The entry's validator succeeds in spite of warnings; here a warning fails.
  set_tests_properties(${program}_desktop_entry PROPERTIES
    FAIL_REGULAR_EXPRESSION ": (error|warning): " LABELS ${folder})
  set_tests_properties(${program}_metainfo PROPERTIES LABELS ${folder})
endfunction()
