// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/extended.h"

#include <cstdint>

namespace nivex {

// The two places where an extended intermediate loses precision. Everything else stays in
// x87::Extended, so these are the only steps that decide the last bits.

// Store into a double: round to nearest, ties to even, once.
inline double StoreDouble(x87::Extended x) {
    return x.ToDouble();
}

// To an integer, nearest with ties to even (the rounding mode the program runs under).
inline std::int64_t RoundHalfEven(x87::Extended x) {
    return x.RoundToInt64();
}

} // namespace nivex
