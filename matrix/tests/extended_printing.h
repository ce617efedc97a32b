// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/extended.h"

#include <cstdio>
#include <ostream>

namespace x87 {

// Failure messages show the fields and the nearest double.
inline void PrintTo(const Extended& value, std::ostream* os) {
    char text[64];
    std::snprintf(text, sizeof text, "%04X:%016llX (%.17g)", value.SignAndExponent(),
                  static_cast<unsigned long long>(value.Significand()), value.ToDouble());
    *os << text;
}

} // namespace x87
