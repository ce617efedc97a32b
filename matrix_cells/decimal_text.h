// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace invermat {

// A number text as the cells' grammar reads it, before any value is formed:
// ±integerDigits.fractionDigits × 10^exponent. The views point into the text.
struct DecimalText {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent = 0;
};

// [spaces][+|-]digits[separator digits][(E|e)[+|-]digits][spaces], with at least a digit or
// the separator before the exponent part; nullopt for any other text. The exponent stops
// counting at 500, and a digit left after it makes the text invalid.
std::optional<DecimalText> ScanDecimalText(std::string_view text, char separator);

} // namespace invermat
