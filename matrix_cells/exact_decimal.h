// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace invermat {

// The exact decimals the convergence view compares with the exact inverse: at most
// ExactCellDigits significant digits, none of them at or above 10^ExactCellDigits nor below
// 10^-ExactCellDigits. Within these bounds the order-20 elimination stays well under a second.
inline constexpr int ExactCellDigits = 15;

// ±significand × 10^exponent, the significand without trailing zeros (zero for zero, with
// exponent 0 and no sign).
struct ExactDecimal {
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;

    friend bool operator==(const ExactDecimal&, const ExactDecimal&) = default;
};

// The value a cell text writes, read exactly; an empty text is zero. nullopt for a text that is
// not a number, and for one beyond the bounds above ("1E-40", "0,1234567890123456").
std::optional<ExactDecimal> ReadExactDecimal(std::string_view text, char separator);

} // namespace invermat
