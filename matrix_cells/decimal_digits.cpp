// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/decimal_digits.h"

#include "matrix_cells/big_natural.h"

#include <cstdint>

namespace invermat {

namespace {

// Zero has no sign.
void StripZeros(DecimalDigits& number) {
    // A text of zeros only becomes the default value, which also drops the sign.
    const auto first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        number = DecimalDigits{};
        return;
    }
    number.digits.erase(0, first);
    // Each leading zero removed shifts the point: "05" with exponent 1 becomes "5" with exponent
    // 0, both 0.5. Trailing zeros leave the exponent alone.
    number.exponent -= static_cast<int>(first);
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
}

} // namespace

DecimalDigits ExactDecimalDigits(x87::Extended value) {
    // value = significand × 2^k, k = E - 16383 - 63, and k = -16445 for the denormals.
    const int biased = value.SignAndExponent() & 0x7FFF;
    const int k = (biased == 0 ? 1 : biased) - 16383 - 63;
    BigNatural magnitude(value.Significand());
    DecimalDigits number;
    number.negative = (value.SignAndExponent() & 0x8000) != 0;
    if (k >= 0) {
        magnitude.ShiftLeft(k);
        number.digits = magnitude.DecimalDigits();
        // An integer has all its digits before the point.
        number.exponent = static_cast<int>(number.digits.size());
    } else {
        // significand / 2^-k = significand × 5^-k / 10^-k
        magnitude.MultiplyByPowerOfFive(-k);
        number.digits = magnitude.DecimalDigits();
        // For 0.5 the significand is 2^63 and k is -64: 2^63 × 5^64 = 5 × 10^63 has 64 digits, so
        // the exponent is 0.
        number.exponent = static_cast<int>(number.digits.size()) + k;
    }
    StripZeros(number);
    return number;
}

void RoundHalfAwayFromZero(DecimalDigits& number, int count) {
    if (count < 0) {
        number = DecimalDigits{};
        return;
    }
    const auto keep = static_cast<std::size_t>(count);
    if (number.digits.size() <= keep) {
        return;
    }
    // The digits are exact, so the first dropped one settles the rounding.
    const bool up = number.digits[keep] >= '5';
    number.digits.resize(keep);
    if (up) {
        auto i = number.digits.size();
        while (i > 0 && number.digits[i - 1] == '9') {
            number.digits[--i] = '0';
        }
        // All kept digits were nines, or none was kept. 0.996 at count 2 goes from "99" to "00" to
        // "100" with exponent 1, that is 1; 0.6 at count 0 also becomes 1.
        if (i == 0) {
            number.digits.insert(number.digits.begin(), '1');
            ++number.exponent;
        } else {
            ++number.digits[i - 1];
        }
    }
    StripZeros(number);
}

} // namespace invermat
