// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>

namespace golden {

// Writes, as text, results that depend on every last bit of the arithmetic: inverses with their
// step counts, snowflake coordinates, and conversions between cell texts and values. The file
// made on the x87 unit is the reference that every target must reproduce byte for byte.
void WriteGoldenResults(std::ostream& out);

} // namespace golden
