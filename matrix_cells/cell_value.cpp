// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/cell_value.h"

#include "matrix_cells/str_to_float.h"

namespace invermat {

// Parses to an extended value, then narrows it to six bytes; exceptions pass to the caller.
Real48 CellValue(std::string_view text, char separator) {
    Real48 value;
    ExtendedToReal48(StrToFloat(text, separator), value);
    return value;
}

} // namespace invermat
