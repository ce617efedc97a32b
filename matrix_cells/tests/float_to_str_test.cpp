// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/tests/extended_printing.h"
#include "matrix_cells/float_to_str.h"
#include "matrix_cells/str_to_float.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace invermat {
namespace {

using x87::Extended;

// The extended value nearest to a decimal, read as the cells are; the reading has tests of
// its own.
Extended Nearest(const char* decimal) {
    // Decimals in these tests are written with a point, whatever separator the formatting under
    // test uses.
    return StrToFloat(decimal, '.');
}

Extended Over(double numerator, double denominator) {
    // Both operands become Extended before the division, so 2/3 is not first rounded to a double.
    return Extended(numerator) / Extended(denominator);
}

// The value one unit in the last place away, within the binade.
Extended Neighbour(Extended value, int step) {
    // A step of -1 converts to 2^64 - 1, and the unsigned sum wraps to one less. The exponent is
    // copied unchanged, so a step must not carry out of the significand.
    return Extended::FromBits(value.SignAndExponent(),
                              value.Significand() + static_cast<std::uint64_t>(step));
}

struct TextCase {
    Extended value;
    std::string text;
};

// GoogleTest prints a failing case through this, by its expected text.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class FixedFormat : public ::testing::TestWithParam<TextCase> {};

TEST_P(FixedFormat, SevenDigitsSixDecimals) {
    EXPECT_EQ(FloatToStrF(GetParam().value, 7, 6, ','), GetParam().text);
}

// Rounding to seven significant digits comes first and zeros then fill the six decimals:
// -1234.56789 becomes -1234.568, then "-1234,568000". A value whose rounded integer part needs
// eight digits takes the exponent form, so 9999999.5 carries to 10^7 and gives "1E7" while
// 9999999.4 stays fixed. A result of zero loses its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Values, FixedFormat,
    ::testing::Values(
        TextCase{Extended(0.5), "0,500000"}, TextCase{Over(2, 3), "0,666667"},
        TextCase{Nearest("-1234.56789"), "-1234,568000"},
        TextCase{Nearest("0.000123456"), "0,000123"}, TextCase{Nearest("-0.0000004"), "0,000000"},
        TextCase{Extended(12345678.0), "1,234568E7"}, TextCase{Extended(100000000.0), "1E8"},
        TextCase{Extended(0.0), "0,000000"}, TextCase{Extended(-0.0), "0,000000"},
        TextCase{Extended(-12345678.0), "-1,234568E7"}, TextCase{Extended(9999999.5), "1E7"},
        TextCase{Nearest("9999999.4"), "9999999,000000"},
        TextCase{Extended(1234567.5), "1234568,000000"},
        TextCase{Extended(-1234567.5), "-1234568,000000"},
        // The exact value decides, not a shorter decimal rendering of it.
        TextCase{Neighbour(Extended(1234567.5), -1), "1234567,000000"},
        TextCase{Neighbour(Extended(1234567.5), 1), "1234568,000000"},
        TextCase{Extended(0x1p-21), "0,000000"},                 // 0.000000476...
        TextCase{Extended(1.0) - Extended(0x1p-21), "1,000000"}, // 0.9999995231...
        TextCase{Nearest("-0.0000005960464477539063"), "-0,000001"},
        TextCase{Nearest("0.6"), "0,600000"}, TextCase{Nearest("-0.7"), "-0,700000"},
        TextCase{Nearest("0.000001"), "0,000001"}, TextCase{Extended(42.0), "42,000000"},
        TextCase{Extended(0x1p127) - Extended(0x1p87), "1,701412E38"},
        TextCase{Extended(0x1p-128), "0,000000"}, TextCase{Nearest("1e20"), "1E20"},
        TextCase{Nearest("1.5e20"), "1,5E20"}));

TEST(FixedFormat, FollowsPrecisionAndDigits) {
    // Four significant digits make 123.5, and the second decimal is a filled-in zero rather than
    // the 6 of the value.
    EXPECT_EQ(FloatToStrF(Nearest("123.456"), 4, 2, '.'), "123.50");
    EXPECT_EQ(FloatToStrF(Extended(1.5), 7, 0, '.'), "2");
    EXPECT_EQ(FloatToStrF(Extended(2.5), 1, 6, '.'), "3.000000");
    // Five integer digits exceed the precision of 4, so the exponent form is used, and the half in
    // 1.2345 rounds up.
    EXPECT_EQ(FloatToStrF(Extended(12345.0), 4, 2, '.'), "1.235E4");
}

TEST(FixedFormat, NamesNonFiniteValues) {
    // The exponent field 0x7FFF marks both kinds, and the significand tells them apart: the top
    // bit alone is infinity, the top two bits a NaN. Infinity shows its sign and a NaN does not.
    EXPECT_EQ(FloatToStrF(Extended::FromBits(0x7FFF, std::uint64_t{1} << 63), 7, 6, ','), "INF");
    EXPECT_EQ(FloatToStrF(Extended::FromBits(0xFFFF, std::uint64_t{1} << 63), 7, 6, ','), "-INF");
    EXPECT_EQ(FloatToStrF(Extended::FromBits(0xFFFF, std::uint64_t{3} << 62), 7, 6, ','), "NAN");
}

// Pressing "Inversion" again reads what the last one wrote.
TEST(FixedFormat, EveryTextReadsBackAsItsRoundedValue) {
    for (const char separator : {',', '.'}) {
        // The powers run from 2^-130 to 2^125, so the texts cover zeros, fixed decimals and the
        // exponent form.
        for (int e = -130; e <= 127; e += 3) {
            for (const char* m : {"1", "-1.2345678", "9.9999995", "-5.0000005", "7.25"}) {
                const Extended value = Nearest(m) * Extended(std::ldexp(1.0, e));
                const std::string text = FloatToStrF(value, 7, 6, separator);
                Extended back;
                ASSERT_NO_THROW(back = StrToFloat(text, separator)) << text;
                // The digits lost in the first rounding cannot come back, so `back` may differ
                // from `value`; what must hold is that formatting it again changes nothing.
                EXPECT_EQ(FloatToStrF(back, 7, 6, separator), text);
            }
        }
    }
}

class GeneralFormat : public ::testing::TestWithParam<TextCase> {};

TEST_P(GeneralFormat, FifteenDigitsWithoutTrailingZeros) {
    EXPECT_EQ(FloatToStr(GetParam().value, ','), GetParam().text);
}

// Fifteen integer digits still print in full, while 10^15 has sixteen and turns to "1E15". On the
// small side 0.0001 stays fixed and 0.00001 becomes "1E-5".
INSTANTIATE_TEST_SUITE_P(
    Values, GeneralFormat,
    ::testing::Values(TextCase{Extended(0.0), "0"}, TextCase{Extended(20.0), "20"},
                      TextCase{Extended(-19.0), "-19"}, TextCase{Extended(7.0), "7"},
                      TextCase{Extended(-0.0), "0"}, TextCase{Extended(1.5), "1,5"},
                      TextCase{Nearest("0.0001"), "0,0001"}, TextCase{Nearest("0.00001"), "1E-5"},
                      TextCase{Extended(1e15), "1E15"},
                      TextCase{Extended(123456789012345.0), "123456789012345"},
                      TextCase{Extended(1234567890123456.0), "1,23456789012346E15"},
                      TextCase{Over(1, 3), "0,333333333333333"},
                      TextCase{Over(-2, 3), "-0,666666666666667"}));

} // namespace
} // namespace invermat
