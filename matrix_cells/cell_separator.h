// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace invermat {

// The separator of the cell texts for a locale's decimal point, given in
// UTF-8: that point when it is one printable ASCII character, else ".". Only
// such a character can stand in the texts' grammar.
char CellSeparatorOf(std::string_view decimalPoint);

} // namespace invermat
