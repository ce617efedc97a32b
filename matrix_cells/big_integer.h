// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix_cells/big_natural.h"

#include <cstdint>
#include <string>

namespace invermat {

// A whole number of any size, a sign over a BigNatural, for the exact inverse's elimination.
class BigInteger {
public:
    BigInteger() = default;
    BigInteger(std::int64_t value); // NOLINT: the small numbers of the tests read as they are
    BigInteger(bool negative, BigNatural magnitude);

    bool IsZero() const { return magnitude_.IsZero(); }
    bool Negative() const { return negative_; }
    const BigNatural& Magnitude() const { return magnitude_; }

    // "-" and the decimal digits.
    std::string DecimalText() const;

    friend BigInteger operator-(BigInteger a);
    friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    // a / b for a b that divides a; b not zero.
    friend BigInteger DivideExactly(const BigInteger& a, const BigInteger& b);
    friend bool operator==(const BigInteger&, const BigInteger&) = default;

private:
    void Normalise();

    bool negative_ = false; // never for zero
    BigNatural magnitude_;
};

} // namespace invermat
