// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/float_to_str.h"

#include "matrix_cells/decimal_digits.h"

#include <algorithm>
#include <optional>

namespace invermat {

namespace {

// Turns an extended value into text, in fixed or general form. Each formatter settles infinities
// and NaNs first, then takes the exact decimal digits, rounds them, and only then chooses plain or
// scientific form, so the choice rests on the rounded number. The helpers read the digits as a
// fraction 0.ddd times ten to the exponent: digits 125 with exponent 1 are 1.25.
constexpr int MaxPrecision = 18;
constexpr int GeneralPrecision = 15;

// Infinities and NaNs are never stored in a six-byte real; they get a plain word.
std::optional<std::string> NonFiniteText(x87::Extended value) {
    // The mask drops the sign and leaves the 15-bit exponent, all ones only for infinities and
    // NaNs.
    if ((value.SignAndExponent() & 0x7FFF) != 0x7FFF) {
        return std::nullopt;
    }
    // Below the integer bit, zero for an infinity.
    if ((value.Significand() << 1) != 0) {
        return "NAN";
    }
    return (value.SignAndExponent() & 0x8000) != 0 ? "-INF" : "INF";
}

std::string SignText(const DecimalDigits& number) {
    return number.negative ? "-" : "";
}

// d[sep ddd]E[-]x, the exponent without "+" and without leading zeros.
std::string ScientificText(const DecimalDigits& number, char separator) {
    // Needs at least one digit; both callers rule out an empty number first.
    std::string text = SignText(number) + number.digits.front();
    if (number.digits.size() > 1) {
        text += separator;
        text.append(number.digits, 1);
    }
    // One digit stands before the point, hence the minus 1: digits 125 with exponent 20 give
    // 1.25E19.
    return text + 'E' + std::to_string(number.exponent - 1);
}

std::string IntegerPartText(const DecimalDigits& number) {
    if (number.exponent <= 0) {
        return "0";
    }
    std::string text = number.digits.substr(0, static_cast<std::size_t>(number.exponent));
    // Fills with zeros when the digits end before the point: 12 with exponent 4 gives 1200.
    text.resize(static_cast<std::size_t>(number.exponent), '0');
    return text;
}

// Decimal k (1-based) after the point; zero beyond the kept digits.
char DecimalAfterPoint(const DecimalDigits& number, int k) {
    // Negative for the zeros that follow the point: for 0.005, digits 5 and exponent -2, k = 1 and
    // 2 give '0' and k = 3 the 5.
    const int index = number.exponent + k - 1;
    if (index < 0 || index >= static_cast<int>(number.digits.size())) {
        return '0';
    }
    return number.digits[static_cast<std::size_t>(index)];
}

// sep and the first count decimals, or nothing when count is 0.
std::string FractionText(const DecimalDigits& number, int count, char separator) {
    std::string text;
    if (count > 0) {
        text += separator;
        for (int k = 1; k <= count; ++k) {
            text += DecimalAfterPoint(number, k);
        }
    }
    return text;
}

} // namespace

std::string FloatToStrF(x87::Extended value, int precision, int digits, char separator) {
    if (auto text = NonFiniteText(value)) {
        return *text;
    }
    precision = std::clamp(precision, 1, MaxPrecision);
    digits = std::clamp(digits, 0, MaxPrecision);

    DecimalDigits number = ExactDecimalDigits(value);
    // The sum counts the significant digits down to the last decimal wanted: 123.456 with 2
    // decimals has exponent 3 and keeps 5.
    RoundHalfAwayFromZero(number, std::min(precision, number.exponent + digits));
    if (!number.digits.empty() && number.exponent > precision) {
        return ScientificText(number, separator);
    }
    return SignText(number) + IntegerPartText(number) + FractionText(number, digits, separator);
}

std::string FloatToStr(x87::Extended value, char separator) {
    return FloatToStrG(value, GeneralPrecision, separator);
}

std::string FloatToStrG(x87::Extended value, int precision, char separator) {
    if (auto text = NonFiniteText(value)) {
        return *text;
    }
    precision = std::clamp(precision, 1, MaxPrecision);
    DecimalDigits number = ExactDecimalDigits(value);
    RoundHalfAwayFromZero(number, precision);
    if (number.digits.empty()) {
        return "0";
    }
    // 0.0001 has exponent -3 and stays plain; 0.00001 has -4 and becomes 1E-5.
    if (number.exponent > precision || number.exponent < -3) {
        return ScientificText(number, separator);
    }
    // Negative when the digits end before the point, as for 12 with exponent 4; FractionText then
    // adds nothing.
    const int decimals = static_cast<int>(number.digits.size()) - number.exponent;
    return SignText(number) + IntegerPartText(number) + FractionText(number, decimals, separator);
}

} // namespace invermat
