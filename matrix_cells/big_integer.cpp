// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/big_integer.h"

#include <utility>

namespace invermat {

// Signed whole-number arithmetic built from a sign flag and an unsigned magnitude. The operators
// settle the sign by comparing the operands' signs or magnitudes and leave the digit work to
// BigNatural. Sums, products and quotients pass through the two-argument constructor, and unary
// minus calls Normalise itself, so zero never carries a minus and equal values have equal signs.
BigInteger::BigInteger(std::int64_t value)
    : negative_(value < 0),
      magnitude_(value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value)) {}

BigInteger::BigInteger(bool negative, BigNatural magnitude)
    : negative_(negative), magnitude_(std::move(magnitude)) {
    Normalise();
}

void BigInteger::Normalise() {
    if (magnitude_.IsZero()) {
        negative_ = false;
    }
}

std::string BigInteger::DecimalText() const {
    std::string text = magnitude_.DecimalDigits();
    if (negative_) {
        // Put in front in place: GCC 12 warns wrongly of an overlap on "-" + text.
        text.insert(text.begin(), '-');
    }
    return text;
}

BigInteger operator-(BigInteger a) {
    a.negative_ = !a.negative_;
    a.Normalise();
    return a;
}

BigInteger operator+(const BigInteger& a, const BigInteger& b) {
    if (a.negative_ == b.negative_) {
        BigNatural sum = a.magnitude_;
        sum.Add(b.magnitude_);
        return {a.negative_, std::move(sum)};
    }
    // Opposite signs: the larger magnitude gives its sign.
    if (Compare(a.magnitude_, b.magnitude_) >= 0) {
        // Equal magnitudes come here too: -5 + 5 gives a zero difference with a's minus, which the
        // constructor clears.
        BigNatural difference = a.magnitude_;
        difference.Subtract(b.magnitude_);
        return {a.negative_, std::move(difference)};
    }
    BigNatural difference = b.magnitude_;
    difference.Subtract(a.magnitude_);
    return {b.negative_, std::move(difference)};
}

BigInteger operator-(const BigInteger& a, const BigInteger& b) {
    return a + -b;
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    return {a.negative_ != b.negative_, Product(a.magnitude_, b.magnitude_)};
}

BigInteger DivideExactly(const BigInteger& a, const BigInteger& b) {
    // The remainder is dropped, so b must divide a: -7 by 2 would give -3.
    return {a.negative_ != b.negative_, DivideWithRemainder(a.magnitude_, b.magnitude_).quotient};
}

} // namespace invermat
