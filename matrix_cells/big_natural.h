// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace invermat {

struct BigQuotient;

// A natural number of any size, for the exact conversions between decimal texts and the
// extended format, and for the exact inverse: small and whole factors, shifts, comparison,
// addition, subtraction, long division and the decimal digits.
class BigNatural {
public:
    BigNatural() = default;
    explicit BigNatural(std::uint64_t value);

    // digits: '0' to '9' only.
    static BigNatural FromDecimalDigits(std::string_view digits);

    bool IsZero() const { return limbs_.empty(); }
    int BitLength() const;
    // Bits 0..63 (the value modulo 2^64).
    std::uint64_t Low64() const;

    void MultiplyBySmall(std::uint32_t factor);
    void AddSmall(std::uint32_t term);
    void MultiplyByPowerOfFive(int exponent);
    void ShiftLeft(int bits);
    void ShiftRightOne();
    void Add(const BigNatural& other);
    // *this - other; other must not be larger.
    void Subtract(const BigNatural& other);
    // The remainder; *this becomes the quotient.
    std::uint32_t DivideBySmall(std::uint32_t divisor);

    // No leading zeros; "0" for zero.
    std::string DecimalDigits() const;

    friend int Compare(const BigNatural& a, const BigNatural& b);
    friend bool operator==(const BigNatural&, const BigNatural&) = default;
    friend BigNatural Product(const BigNatural& a, const BigNatural& b);
    friend BigQuotient DivideWithRemainder(const BigNatural& numerator,
                                           const BigNatural& denominator);

private:
    void Trim();

    std::vector<std::uint32_t> limbs_; // least significant first, no leading zero limbs
};

// floor(numerator / denominator) and the remainder, for a quotient below 2^64.
struct SmallQuotient {
    std::uint64_t quotient = 0;
    BigNatural remainder;
};
SmallQuotient DivideToSmallQuotient(BigNatural numerator, const BigNatural& denominator);

// floor(numerator / denominator) and the remainder, of any size; denominator not zero.
struct BigQuotient {
    BigNatural quotient;
    BigNatural remainder;
};
BigQuotient DivideWithRemainder(const BigNatural& numerator, const BigNatural& denominator);

// numerator / denominator rounded to a double (to within its last bit, not always to nearest);
// denominator not zero.
double RatioToDouble(const BigNatural& numerator, const BigNatural& denominator);

} // namespace invermat
