// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/extended.h"

#include <string>

namespace invermat {

// A finite value as ±0.digits × 10^exponent. digits has no leading or trailing
// zeros; it is empty for zero.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    friend bool operator==(const DecimalDigits&, const DecimalDigits&) = default;
};

// The exact decimal expansion of a finite value: every binary fraction has one.
DecimalDigits ExactDecimalDigits(x87::Extended value);

// Keeps the first count digits (count may be zero or negative: the rounding
// unit then lies above the first digit), rounding half away from zero. The
// expansion must be exact for the half to be decided on the true value.
void RoundHalfAwayFromZero(DecimalDigits& number, int count);

} // namespace invermat
