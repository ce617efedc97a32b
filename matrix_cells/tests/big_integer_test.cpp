// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/big_integer.h"
#include "matrix_cells/big_natural.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace invermat {
namespace {

// The compiler's own 128-bit integers are the reference where it has them (not on 32-bit
// targets, where the other tests stand alone).
#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Wide;

// Checks arbitrary-size naturals and signed integers in two ways: against the compiler's 128-bit
// arithmetic where that type exists, and against identities and known values for longer numbers.
// The random operands come from generators with fixed seeds, so a failure comes back on the next
// run. The wide tests compare decimal texts, which exercises the conversion to decimal along with
// the arithmetic. The long division test works backwards: it builds a dividend from a known
// quotient and remainder and expects both back.
std::string DigitsOf(Wide value) {
    if (value == 0) {
        return "0";
    }
    std::string reversed;
    while (value != 0) {
        reversed += static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    }
    return {reversed.rbegin(), reversed.rend()};
}

// Joins two 64-bit halves, since the value is wider than the constructor's argument: 2^64 + 5
// becomes 1, shifted left by 64, plus 5.
BigNatural Big(Wide value) {
    BigNatural high(static_cast<std::uint64_t>(value >> 64));
    high.ShiftLeft(64);
    high.Add(BigNatural(static_cast<std::uint64_t>(value)));
    return high;
}

// Products and quotients of up to 128 bits, against the compiler's own arithmetic.
TEST(BigNatural, AddsMultipliesAndDividesAsWideIntegersDo) {
    std::mt19937_64 random(20261221);
    for (int k = 0; k < 20000; ++k) {
        // From 1 to 64, so the shift below stays within 0 to 63; shifting a 64-bit value by 64
        // would be undefined.
        const int bits = 1 + static_cast<int>(random() % 64);
        const std::uint64_t a = random() >> (64 - bits);
        const std::uint64_t b = random() >> static_cast<int>(random() % 64);
        const Wide product = Wide{a} * b;
        EXPECT_EQ(Product(BigNatural(a), BigNatural(b)).DecimalDigits(), DigitsOf(product));
        BigNatural sum = Big(product);
        sum.Add(BigNatural(b));
        EXPECT_EQ(sum.DecimalDigits(), DigitsOf(product + b));
        // A shift by 63 leaves b as 0 or 1, so zero does turn up. The product and sum above are
        // checked with it, but the reference division below is undefined for it.
        if (b == 0) {
            continue;
        }
        // A dividend of up to 128 bits over a divisor of up to 64: quotient and remainder.
        const Wide dividend = (Wide{random()} << 64 | random()) >> static_cast<int>(random() % 128);
        const BigQuotient q = DivideWithRemainder(Big(dividend), BigNatural(b));
        EXPECT_EQ(q.quotient.DecimalDigits(), DigitsOf(dividend / b));
        EXPECT_EQ(q.remainder.DecimalDigits(), DigitsOf(dividend % b));
    }
}

#endif

// Long divisors, where the quotient digit is first estimated too large: (q × d + r) / d.
TEST(BigNatural, LongDivisionGivesBackQuotientAndRemainder) {
    std::mt19937_64 random(7);
    const auto number = [&random](int limbs) {
        BigNatural value;
        for (int k = 0; k < limbs; ++k) {
            value.ShiftLeft(32);
            // Appends 32 random bits, shifted right by 0, 16 or 32: a full limb, a half-filled one
            // or zero. Leading limbs may thus be zero, and the number shorter than asked.
            value.Add(BigNatural((random() >> 32) >> static_cast<int>(random() % 3 * 16)));
        }
        return value;
    };
    for (int k = 0; k < 3000; ++k) {
        const BigNatural divisor = number(1 + static_cast<int>(random() % 12));
        if (divisor.IsZero()) {
            continue;
        }
        const BigNatural quotient = number(static_cast<int>(random() % 12));
        // Reducing a random number by the divisor gives a remainder below it. Without that bound
        // the division would not give back the same quotient and remainder.
        BigNatural remainder = DivideWithRemainder(number(12), divisor).remainder;
        BigNatural dividend = Product(quotient, divisor);
        dividend.Add(remainder);
        const BigQuotient q = DivideWithRemainder(dividend, divisor);
        EXPECT_EQ(q.quotient, quotient);
        EXPECT_EQ(q.remainder, remainder);
    }
    // 2^256 - 1 over 2^128 - 1 is 2^128 + 1 exactly.
    BigNatural all(1);
    all.ShiftLeft(256);
    all.Subtract(BigNatural(1));
    BigNatural half(1);
    half.ShiftLeft(128);
    half.Subtract(BigNatural(1));
    const BigQuotient q = DivideWithRemainder(all, half);
    EXPECT_EQ(q.quotient.DecimalDigits(), "340282366920938463463374607431768211457");
    EXPECT_TRUE(q.remainder.IsZero());
    // A dividend smaller than the divisor is left whole as the remainder.
    EXPECT_EQ(DivideWithRemainder(BigNatural(5), all).remainder, BigNatural(5));
}

TEST(BigNatural, RatiosRoundToDoubles) {
    EXPECT_EQ(RatioToDouble(BigNatural(1), BigNatural(4)), 0.25);
    EXPECT_EQ(RatioToDouble(BigNatural(), BigNatural(3)), 0.0);
    // Doubles near 1/3 lie about 5.6e-17 apart, so this tolerance admits a neighbouring double but
    // not the one after it.
    EXPECT_NEAR(RatioToDouble(BigNatural(1), BigNatural(3)), 1.0 / 3.0, 1e-16);
    BigNatural huge(1);
    huge.ShiftLeft(300);
    EXPECT_EQ(RatioToDouble(huge, BigNatural(1)), std::ldexp(1.0, 300));
    EXPECT_EQ(RatioToDouble(BigNatural(3), huge), std::ldexp(3.0, -300));
}

TEST(BigInteger, CarriesItsSignThroughTheOperations) {
    const BigInteger a(-12);
    const BigInteger b(5);
    EXPECT_EQ((a + b).DecimalText(), "-7");
    EXPECT_EQ((b - a).DecimalText(), "17");
    EXPECT_EQ((a - b).DecimalText(), "-17");
    EXPECT_EQ((a * b).DecimalText(), "-60");
    EXPECT_EQ((a * a).DecimalText(), "144");
    EXPECT_EQ(DivideExactly(a * b, b), a);
    EXPECT_EQ(DivideExactly(a * b, a), b);
    EXPECT_EQ(a + -a, BigInteger());
    // Zero carries no sign, even as the sum of a negative and a positive number.
    EXPECT_FALSE((a + -a).Negative());
    // The magnitude 2^63 does not fit in a signed 64-bit integer, so it cannot be had by negating
    // the argument in its own type.
    EXPECT_EQ(BigInteger(INT64_MIN).DecimalText(), "-9223372036854775808");
    EXPECT_EQ((-BigInteger()).DecimalText(), "0");
}

} // namespace
} // namespace invermat
