// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/exact_decimal.h"

#include "matrix_cells/decimal_text.h"

#include <string>

namespace invermat {

// Reads a cell text into an integer significand and a power of ten without rounding, by joining
// the digits on both sides of the separator, stripping the outer zeros and refusing what exceeds
// the bounds.
std::optional<ExactDecimal> ReadExactDecimal(std::string_view text, char separator) {
    if (text.empty()) {
        return ExactDecimal{};
    }
    const std::optional<DecimalText> number = ScanDecimalText(text, separator);
    if (!number) {
        return std::nullopt;
    }
    std::string digits(number->integerDigits);
    digits += number->fractionDigits;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return ExactDecimal{};
    }
    const auto last = digits.find_last_not_of('0');
    // The value is 0.digits[first..last] × 10^magnitude.
    const long long magnitude = static_cast<long long>(number->integerDigits.size()) -
                                static_cast<long long>(first) + number->exponent;
    // For "0,0120" the joined digits are 00120, first is 2 and magnitude -1; count is 2, so the
    // value is 12 × 10^-3.
    const long long count = static_cast<long long>(last - first + 1);
    const long long exponent = magnitude - count;
    // The bound on count also keeps the significand below 10^15, so the loop below cannot overflow
    // 64 bits.
    if (count > ExactCellDigits || magnitude > ExactCellDigits ||
        exponent < -ExactCellDigits) {
        return std::nullopt;
    }
    ExactDecimal value;
    value.negative = number->negative;
    for (auto k = first; k <= last; ++k) {
        value.significand = value.significand * 10 + static_cast<std::uint64_t>(digits[k] - '0');
    }
    value.exponent = static_cast<int>(exponent);
    return value;
}

} // namespace invermat
