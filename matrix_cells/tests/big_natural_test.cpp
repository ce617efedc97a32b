// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/big_natural.h"

#include <gtest/gtest.h>
#include <string>

namespace invermat {
namespace {

// Expected values computed with an independent arbitrary-precision calculator.

TEST(BigNatural, ReadsAndWritesDecimalDigits) {
    const std::string digits =
        "369988485035126972924700782451696644186473100389722973815184405301748249";
    // Seventy-two digits are far more than 64 bits hold, so reading and printing must both carry
    // across words.
    EXPECT_EQ(BigNatural::FromDecimalDigits(digits).DecimalDigits(), digits);
    // Leading zeros go, while the trailing one is part of the value.
    EXPECT_EQ(BigNatural::FromDecimalDigits("000120").DecimalDigits(), "120");
    EXPECT_EQ(BigNatural().DecimalDigits(), "0");
    // The nine zeros after the first digit must survive printing, even if digits are produced in
    // groups.
    EXPECT_EQ(BigNatural(1000000000).DecimalDigits(), "1000000000");
}

TEST(BigNatural, MultipliesByPowersOfFiveAndShifts) {
    BigNatural five(1);
    five.MultiplyByPowerOfFive(100);
    EXPECT_EQ(five.DecimalDigits(),
              "7888609052210118054117285652827862296732064351090230047702789306640625");
    BigNatural two(1);
    two.ShiftLeft(200);
    EXPECT_EQ(two.DecimalDigits(), "1606938044258990275541962092341162602522202993782792835301376");
    // 2^200 is a one followed by 200 zero bits, hence a length of 201; halving it once leaves 200.
    EXPECT_EQ(two.BitLength(), 201);
    two.ShiftRightOne();
    EXPECT_EQ(two.BitLength(), 200);
    BigNatural odd(0xFFFFFFFFFFFFFFFF);
    odd.ShiftLeft(37);
    EXPECT_EQ(odd.DecimalDigits(), "2535301200456458802855967457280");
    // The value is 2^101 - 2^37, and its low 64 bits are those left after the shift pushes 37 ones
    // out at the top.
    EXPECT_EQ(odd.Low64(), 0xFFFFFFFFFFFFFFFFu << 37);
}

TEST(BigNatural, SubtractsWithBorrowsAndCompares) {
    // This is 2^128, so subtracting one borrows through the whole number and leaves 128 one bits.
    BigNatural a = BigNatural::FromDecimalDigits("340282366920938463463374607431768211456");
    const BigNatural one(1);
    EXPECT_GT(Compare(a, one), 0);
    EXPECT_LT(Compare(one, a), 0);
    a.Subtract(one);
    EXPECT_EQ(a.DecimalDigits(), "340282366920938463463374607431768211455");
    EXPECT_EQ(a.BitLength(), 128);
    // The operand is the object itself. The zero it leaves must equal a default-built one,
    // whatever storage it had before.
    a.Subtract(a);
    EXPECT_TRUE(a.IsZero());
    EXPECT_EQ(Compare(a, BigNatural()), 0);
}

TEST(BigNatural, DividesBySmallAndLongDivisors) {
    BigNatural a = BigNatural::FromDecimalDigits(
        "369988485035126972924700782451696644186473100389722973815184405301748249");
    // The call returns the remainder and leaves the quotient in `a`.
    EXPECT_EQ(a.DivideBySmall(1000000007), 37640966u);
    EXPECT_EQ(a.DecimalDigits(), "369988482445207595808247611793963361628729568988615990894872469");

    // The leading digits suggest a quotient of 10^18, but the divisor's final 987 makes that one
    // too many. The right quotient, 10^18 - 1, leaves a remainder just below the divisor and far
    // wider than 64 bits.
    const SmallQuotient division = DivideToSmallQuotient(
        BigNatural::FromDecimalDigits(
            "1000000000000000000000000000000000000000000000000000123456789"),
        BigNatural::FromDecimalDigits("1000000000000000000000000000000000000000987"));
    EXPECT_EQ(division.quotient, 999999999999999999u);
    EXPECT_EQ(division.remainder.DecimalDigits(), "999999999999999999999013000000000123457776");
}

} // namespace
} // namespace invermat
