// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/str_to_float.h"

#include "matrix_cells/big_natural.h"
#include "matrix_cells/decimal_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace invermat {

namespace {

// Exponent digits stop counting once the exponent reaches this; a digit left
// after it makes the text invalid.
constexpr int ExponentDigitLimit = 500;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    bool Take(char c) {
        if (!AtEnd() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void SkipSpaces() {
        while (Take(' ')) {
        }
    }
    std::string_view Digits() {
        const auto start = pos_;
        while (!AtEnd() && IsDigit(text_[pos_])) {
            ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }
    int ExponentDigits() {
        int value = 0;
        while (!AtEnd() && IsDigit(text_[pos_]) && value < ExponentDigitLimit) {
            value = value * 10 + (text_[pos_++] - '0');
        }
        return value;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The extended format's ends: the unit of the last place of a denormal, and the biased
// exponent of infinity.
constexpr int SmallestUnitExponent = -16445;
constexpr int InfiniteExponent = 0x7FFF;
constexpr int ExponentBias = 16383;

// Decimal exponents beyond which a value of `digits` digits overflows or rounds to zero
// whatever they are: 10^4933 is above the largest finite value, 10^-4951 below half the
// smallest denormal.
constexpr int LargestDecimalMagnitude = 4933;
constexpr int SmallestDecimalMagnitude = -4951;

// The most significant digits that a value halfway between two neighbours of the extended
// format has: (2^65 - 1) × 2^-16446 has 11515. A text that has more is read as its first
// digits beyond that many and a last 1 that stands for all the others, none of which can be
// all zeros once the trailing zeros are gone: the value then lies strictly between the same two
// halfway points as the text's, and rounds alike, while the exact arithmetic stays small.
constexpr std::size_t RoundingDigits = 11600;

void KeepRoundingDigits(std::string& digits, int& exponent) {
    if (digits.size() <= RoundingDigits) {
        return;
    }
    exponent += static_cast<int>(digits.size() - RoundingDigits) - 1;
    digits.resize(RoundingDigits);
    digits += '1';
}

// The value digits × 10^exponent divided by 2^unitExponent, as a quotient below 2^64 and the
// rest that decides its rounding.
struct ScaledValue {
    SmallQuotient scaled;
    BigNatural denominator;
};

ScaledValue Scale(const BigNatural& numerator, const BigNatural& denominator, int unitExponent) {
    BigNatural top = numerator;
    BigNatural bottom = denominator;
    if (unitExponent < 0) {
        top.ShiftLeft(-unitExponent);
    } else {
        bottom.ShiftLeft(unitExponent);
    }
    return {DivideToSmallQuotient(std::move(top), bottom), std::move(bottom)};
}

// Rounded once, to nearest with ties to even, from the exact decimal value, denormals
// included. nullopt when the magnitude lies beyond the extended range.
std::optional<x87::Extended> ExtendedFromDecimal(const DecimalText& number) {
    std::string digits(number.integerDigits);
    digits += number.fractionDigits;
    int exponent = number.exponent - static_cast<int>(number.fractionDigits.size());
    const auto first = digits.find_first_not_of('0');
    const auto sign = static_cast<std::uint16_t>(number.negative ? 0x8000 : 0);
    if (first == std::string::npos) {
        return x87::Extended::FromBits(sign, 0);
    }
    const auto last = digits.find_last_not_of('0');
    exponent += static_cast<int>(digits.size() - 1 - last);
    digits = digits.substr(first, last + 1 - first);
    const int magnitude = static_cast<int>(digits.size()) + exponent;
    if (magnitude - 1 >= LargestDecimalMagnitude) {
        return std::nullopt;
    }
    if (magnitude < SmallestDecimalMagnitude) {
        return x87::Extended::FromBits(sign, 0);
    }
    KeepRoundingDigits(digits, exponent);

    // value = numerator / denominator, with 10^k = 5^k × 2^k.
    BigNatural numerator = BigNatural::FromDecimalDigits(digits);
    BigNatural denominator(1);
    if (exponent >= 0) {
        numerator.MultiplyByPowerOfFive(exponent);
        numerator.ShiftLeft(exponent);
    } else {
        denominator.MultiplyByPowerOfFive(-exponent);
        denominator.ShiftLeft(-exponent);
    }
    // The value lies in [2^(d - 1), 2^(d + 1)) for d the difference of the bit lengths; the unit
    // of the last place is chosen for 64 significant bits, and one lower when the quotient
    // comes out with 63.
    const int lengths = numerator.BitLength() - denominator.BitLength();
    int unitExponent = std::max(lengths - 63, SmallestUnitExponent);
    ScaledValue value = Scale(numerator, denominator, unitExponent);
    if (value.scaled.quotient >> 63 == 0 && unitExponent > SmallestUnitExponent) {
        --unitExponent;
        value = Scale(numerator, denominator, unitExponent);
    }

    std::uint64_t significand = value.scaled.quotient;
    BigNatural twiceRemainder = value.scaled.remainder;
    twiceRemainder.ShiftLeft(1);
    const int half = Compare(twiceRemainder, value.denominator);
    if (half > 0 || (half == 0 && (significand & 1) != 0)) {
        ++significand;
        if (significand == 0) { // carried out of the 64 bits
            significand = std::uint64_t{1} << 63;
            ++unitExponent;
        }
    }
    // A denormal keeps exponent field 0; one that rounds up to 2^-16382 becomes normal by its
    // integer bit alone.
    const int biased = significand >> 63 == 0 ? 0 : unitExponent + 63 + ExponentBias;
    if (biased >= InfiniteExponent) {
        return std::nullopt;
    }
    return x87::Extended::FromBits(static_cast<std::uint16_t>(sign | biased), significand);
}

} // namespace

// The grammar alone; no value is formed here.
std::optional<DecimalText> ScanDecimalText(std::string_view text, char separator) {
    Scanner scan(text);
    DecimalText number;
    scan.SkipSpaces();
    if (!scan.Take('+')) {
        number.negative = scan.Take('-');
    }
    number.integerDigits = scan.Digits();
    const bool hasSeparator = scan.Take(separator);
    if (hasSeparator) {
        number.fractionDigits = scan.Digits();
    }
    if (number.integerDigits.empty() && !hasSeparator) {
        return std::nullopt;
    }
    if (scan.Take('E') || scan.Take('e')) {
        bool negativeExponent = false;
        if (!scan.Take('+')) {
            negativeExponent = scan.Take('-');
        }
        number.exponent = scan.ExponentDigits();
        if (negativeExponent) {
            number.exponent = -number.exponent;
        }
    }
    scan.SkipSpaces();
    if (!scan.AtEnd()) {
        return std::nullopt;
    }
    return number;
}

x87::Extended StrToFloat(std::string_view text, char separator) {
    const auto number = ScanDecimalText(text, separator);
    const auto value = number ? ExtendedFromDecimal(*number) : std::nullopt;
    if (!value) {
        throw EConvertError("'" + std::string(text) +
                            "' n'est pas une valeur en virgule flottante correcte");
    }
    return *value;
}

} // namespace invermat
