/*
 * Gives the exact decimal digits of a long double and rounds such digits to a chosen count. The
 * digits read as 0.ddd × 10^exponent, so 12.5 is "125" with exponent 2. Since the expansion is
 * complete, rounding sees true ties and works on the text alone. Both operations end by stripping
 * zeros, which keeps one form for each number and an empty one for zero.
 */
#include "matrix_window/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace invermat {

namespace {

// value = m × 2^(e − 64) with m a 64-bit integer, so 64 − e fraction digits
// end the expansion.
int FractionDigitsOfExactExpansion(long double value) {
    int e = 0;
    std::frexp(value, &e);
    return std::max(0, std::numeric_limits<long double>::digits - e);
}

// Zero has no sign.
void StripZeros(DecimalDigits& number) {
    const auto first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        number = DecimalDigits{};
        return;
    }
    number.digits.erase(0, first);
    // Each leading zero dropped lowers the exponent: 0.05 arrives as "005…" with exponent 1 and
    // becomes "5" with exponent -1.
    number.exponent -= static_cast<int>(first);
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
}

} // namespace

DecimalDigits ExactDecimalDigits(long double value) {
    DecimalDigits number;
    if (value == 0) {
        return number;
    }
    number.negative = std::signbit(value);
    const long double magnitude = std::fabs(value);
    const int fraction = FractionDigitsOfExactExpansion(magnitude);
    int e = 0;
    std::frexp(magnitude, &e);
    // A number below 2^e has at most e / 3 + 1 integer digits; the 8 spare places cover that one
    // and the point.
    std::string text(static_cast<std::size_t>(std::max(e, 0) / 3 + fraction + 8), '\0');
    const auto written = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                       std::chars_format::fixed, fraction);
    text.resize(static_cast<std::size_t>(written.ptr - text.data()));

    const auto point = text.find('.');
    const auto integerDigits = point == std::string::npos ? text.size() : point;
    if (point != std::string::npos) {
        text.erase(point, 1);
    }
    number.digits = std::move(text);
    number.exponent = static_cast<int>(integerDigits);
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
    const bool up = number.digits[keep] >= '5';
    number.digits.resize(keep);
    if (up) {
        auto i = number.digits.size();
        while (i > 0 && number.digits[i - 1] == '9') {
            number.digits[--i] = '0';
        }
        // Every kept digit was 9, or none was kept: "996" cut to 2 digits goes through "00" to
        // "100", one place higher.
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
