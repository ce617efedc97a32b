// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/extended.h"

#include <string>

namespace invermat {

// Fixed format: rounded half away from zero at the precision-th significant
// digit or the digits-th decimal, whichever comes first; scientific form once
// more than precision digits stand before the point.
std::string FloatToStrF(x87::Extended value, int precision, int digits, char separator);

// General format: 15 significant digits, no trailing zeros, scientific form for
// large and very small magnitudes.
std::string FloatToStr(x87::Extended value, char separator);

// The general format at precision significant digits: scientific form once more than
// precision digits stand before the point, or the value is below 0.0001.
std::string FloatToStrG(x87::Extended value, int precision, char separator);

} // namespace invermat
