// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/decimal_digits.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace invermat {
namespace {

using x87::Extended;

TEST(ExactDecimalDigits, ZeroHasNoDigitsAndNoSign) {
    EXPECT_EQ(ExactDecimalDigits(Extended(0.0)), DecimalDigits{});
    // A default DecimalDigits is not negative, so equality here proves that the sign of minus zero
    // is dropped.
    EXPECT_EQ(ExactDecimalDigits(-Extended(0.0)), DecimalDigits{});
}

TEST(ExactDecimalDigits, GivesEveryDigitOfTheBinaryValue) {
    // The digits stand after an implied point: -1234.5 is -0.12345 × 10^4, hence the exponent 4.
    EXPECT_EQ(ExactDecimalDigits(Extended(-1234.5)), (DecimalDigits{true, "12345", 4}));
    // These bits are the extended value nearest to 0.1; the digits after the run of zeros are its
    // exact binary error.
    EXPECT_EQ(
        ExactDecimalDigits(Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD)),
        (DecimalDigits{false, "1000000000000000000013552527156068805425093160010874271392822265625",
                       0}));
    EXPECT_EQ(ExactDecimalDigits(Extended(0x1p-21)), (DecimalDigits{false, "476837158203125", -6}));
    // 2^70 is an integer of 22 digits, so the exponent equals the number of digits.
    EXPECT_EQ(ExactDecimalDigits(Extended(0x1p70)),
              (DecimalDigits{false, "1180591620717411303424", 22}));
}

TEST(ExactDecimalDigits, ReachesTheEndsOfTheExtendedRange) {
    // The smallest denormal is 2^-16445, about 0.36 × 10^-4950. A negative power of two ends in
    // the digit 5 when written out in full, which shows that the tail was not cut.
    const DecimalDigits smallest = ExactDecimalDigits(Extended::FromBits(0x0000, 1));
    EXPECT_EQ(smallest.exponent, -4950);
    EXPECT_EQ(smallest.digits.substr(0, 10), "3645199531");
    EXPECT_EQ(smallest.digits.back(), '5');

    const DecimalDigits largest = ExactDecimalDigits(Extended::FromBits(0x7FFE, ~std::uint64_t{0}));
    EXPECT_EQ(largest.exponent, 4933);
    EXPECT_EQ(largest.digits.substr(0, 10), "1189731495");
}

// `count` is the number of leading digits to keep; it may be zero or negative, which puts the
// rounding unit at or above the place before the first digit.
struct RoundingCase {
    DecimalDigits number;
    int count;
    DecimalDigits rounded;
};

class RoundHalfAwayFromZeroTest : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(RoundHalfAwayFromZeroTest, KeepsCountDigits) {
    DecimalDigits number = GetParam().number;
    // Rounding works in place, so it needs a copy of the constant parameter.
    RoundHalfAwayFromZero(number, GetParam().count);
    EXPECT_EQ(number, GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundHalfAwayFromZeroTest,
    ::testing::Values(
        RoundingCase{{false, "12344", 1}, 4, {false, "1234", 1}},   // below the half
        RoundingCase{{false, "12345", 1}, 4, {false, "1235", 1}},   // a half goes up
        RoundingCase{{true, "12345", 1}, 4, {true, "1235", 1}},     // symmetric in the sign
        RoundingCase{{false, "123451", 1}, 5, {false, "12345", 1}}, // fewer digits than kept: none
        RoundingCase{{false, "1205", 3}, 3, {false, "121", 3}},     // a half after a zero
        RoundingCase{{false, "12041", 3}, 3, {false, "12", 3}},     // trailing zeros stripped
        RoundingCase{{false, "99995", 0}, 4, {false, "1", 1}},      // carry out of every digit
        RoundingCase{{true, "5", -6}, 0, {true, "1", -5}},          // unit above the first digit
        RoundingCase{{true, "49", -6}, 0, {}},                      // rounds to zero, unsigned
        RoundingCase{{false, "9", -6}, -1, {}},                     // unit further up: zero
        RoundingCase{{false, "123", 2}, 3, {false, "123", 2}}));    // exact fit

} // namespace
} // namespace invermat
