// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix/real48.h"

#include <string_view>

namespace invermat {

// The number a cell text stands for, stored as the matrix stores its elements. Throws
// EConvertError for a text that is not a number, and EOverflow for a number beyond the
// six-byte range; a number below it is zero.
Real48 CellValue(std::string_view text, char separator);

} // namespace invermat
