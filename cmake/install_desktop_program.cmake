# SPDX-License-Identifier: GPL-3.0-or-later
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)

# Installs a program with its data from desktop/ beside it: the menu entry, the AppStream
# metainfo, and the icon with its PNGs at 48 and 256 pixels, rendered here, all named by the
# program's desktop id; and its manual page, in English and in French. The window shows the same
# PNGs, from WINDOW_TARGET's resources under ":/icon/". Everything goes into the install
# component named after the program, and the entry and the metainfo are checked by the desktop's
# own validators.
function(install_desktop_program program)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "ID;WINDOW_TARGET" "")
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/desktop)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/desktop)
  set(DESKTOP_ID ${ARG_ID})
  configure_file(${src}/${program}.desktop.in ${out}/${ARG_ID}.desktop @ONLY)
  configure_file(${src}/${program}.metainfo.xml.in ${out}/${ARG_ID}.metainfo.xml @ONLY)

  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  set(pngs)
  foreach(size IN ITEMS 48 256)
    set(png ${out}/${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${src}/${program}.svg
      DEPENDS ${src}/${program}.svg VERBATIM)
    list(APPEND pngs ${png})
    install(FILES ${png} DESTINATION ${icons}/${size}x${size}/apps RENAME ${ARG_ID}.png
            COMPONENT ${program})
  endforeach()
  qt_add_resources(${ARG_WINDOW_TARGET} ${program}_icon PREFIX /icon BASE ${out} FILES ${pngs})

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

  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  add_test(NAME ${program}_desktop_entry
           COMMAND ${DESKTOP_FILE_VALIDATE} ${out}/${ARG_ID}.desktop)
  add_test(NAME ${program}_metainfo
           COMMAND ${APPSTREAMCLI} validate --no-net ${out}/${ARG_ID}.metainfo.xml)
  # The validators succeed in spite of warnings; here a warning fails, a hint or a note does not.
  set_tests_properties(${program}_desktop_entry ${program}_metainfo PROPERTIES
    FAIL_REGULAR_EXPRESSION ": (error|warning): |(^|\n)[EW]: " LABELS ${folder})
endfunction()
