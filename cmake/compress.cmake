# SPDX-License-Identifier: GPL-3.0-or-later
find_program(GZIP gzip REQUIRED)

# Compresses INPUT into OUTPUT at build time, as Debian keeps its documents: at the highest
# level and without a timestamp, so that the same input gives the same bytes.
function(add_compressed_copy input output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${GZIP} -9 -n -c ${input} > ${output}
    DEPENDS ${input})
endfunction()
