# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the bytes of INPUT as the C++ array GoldenFile into OUTPUT.
file(READ ${INPUT} content HEX)
string(LENGTH "${content}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${content}")
file(WRITE ${OUTPUT}
     "extern const char GoldenFile[];\nextern const unsigned long GoldenFileSize;\n"
     "const char GoldenFile[] = {${bytes} 0};\n"
     "const unsigned long GoldenFileSize = ${size};\n")
