// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/cell_separator.h"

namespace invermat {

// Accepts a single byte from '!' to '~'; an empty, blank or multi-byte point gives '.'.
char CellSeparatorOf(std::string_view decimalPoint) {
    if (decimalPoint.size() == 1 && decimalPoint[0] > ' ' && decimalPoint[0] < 0x7F) {
        return decimalPoint[0];
    }
    return '.';
}

} // namespace invermat
