/*
 * Checks how long doubles are written as text, in a fixed format with a chosen precision and
 * number of decimals and in a general format of fifteen digits. Tables of values and exact texts
 * drive the parameterized tests, while direct calls cover other precisions, infinities and NaN. A
 * sweep over binary exponents writes a value, reads it with StrToFloat and writes it again, so
 * writer and reader must agree on separator and exponent form.
 */
#include "matrix_window/float_to_str.h"
#include "matrix_window/str_to_float.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace invermat {
namespace {

struct TextCase {
    long double value;
    std::string text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class FixedFormat : public ::testing::TestWithParam<TextCase> {};

TEST_P(FixedFormat, SevenDigitsSixDecimals) {
    // Rounding to seven significant digits comes before padding to six decimals: -1234.56789
    // becomes -1234.568, then "-1234,568000".
    EXPECT_EQ(FloatToStrF(GetParam().value, 7, 6, ','), GetParam().text);
}

// More than seven integer digits force the exponent form, judged after rounding: 9999999.5 rounds
// up to eight digits and gives "1E7", while 9999999.4 stays fixed. A negative value that rounds to
// zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Values, FixedFormat,
    ::testing::Values(TextCase{0.5L, "0,500000"}, TextCase{2.0L / 3.0L, "0,666667"},
                      TextCase{-1234.56789L, "-1234,568000"}, TextCase{0.000123456L, "0,000123"},
                      TextCase{-0.0000004L, "0,000000"}, TextCase{12345678.0L, "1,234568E7"},
                      TextCase{100000000.0L, "1E8"}, TextCase{0.0L, "0,000000"},
                      TextCase{-0.0L, "0,000000"}, TextCase{-12345678.0L, "-1,234568E7"},
                      TextCase{9999999.5L, "1E7"}, TextCase{9999999.4L, "9999999,000000"},
                      TextCase{1234567.5L, "1234568,000000"},
                      TextCase{-1234567.5L, "-1234568,000000"},
                      // The exact value decides, not a shorter decimal rendering of it.
                      TextCase{std::nextafter(1234567.5L, 0.0L), "1234567,000000"},
                      TextCase{std::nextafter(1234567.5L, 2e6L), "1234568,000000"},
                      TextCase{std::ldexp(1.0L, -21), "0,000000"},        // 0.000000476...
                      TextCase{1.0L - std::ldexp(1.0L, -21), "1,000000"}, // 0.9999995231...
                      TextCase{-0.0000005960464477539063L, "-0,000001"}, TextCase{0.6L, "0,600000"},
                      TextCase{-0.7L, "-0,700000"}, TextCase{0.000001L, "0,000001"},
                      TextCase{42.0L, "42,000000"},
                      TextCase{std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87), "1,701412E38"},
                      TextCase{std::ldexp(1.0L, -128), "0,000000"}, TextCase{1e20L, "1E20"},
                      TextCase{1.5e20L, "1,5E20"}));

TEST(FixedFormat, FollowsPrecisionAndDigits) {
    EXPECT_EQ(FloatToStrF(123.456L, 4, 2, '.'), "123.50");
    EXPECT_EQ(FloatToStrF(1.5L, 7, 0, '.'), "2");
    // Halves go away from zero: to even, this would give 2.
    EXPECT_EQ(FloatToStrF(2.5L, 1, 6, '.'), "3.000000");
    // Five integer digits exceed the precision of four. The exponent form keeps all four digits,
    // so the two decimals asked for do not shorten 1.235.
    EXPECT_EQ(FloatToStrF(12345.0L, 4, 2, '.'), "1.235E4");
}

TEST(FixedFormat, NamesNonFiniteValues) {
    EXPECT_EQ(FloatToStrF(std::numeric_limits<long double>::infinity(), 7, 6, ','), "INF");
    EXPECT_EQ(FloatToStrF(-std::numeric_limits<long double>::infinity(), 7, 6, ','), "-INF");
    EXPECT_EQ(FloatToStrF(std::numeric_limits<long double>::quiet_NaN(), 7, 6, ','), "NAN");
}

// Pressing "Inversion" again reads what the last one wrote.
TEST(FixedFormat, EveryTextReadsBackAsItsRoundedValue) {
    for (const char separator : {',', '.'}) {
        for (int e = -130; e <= 127; e += 3) {
            // 9.9999995 and -5.0000005 lie close to halfway between two seven-digit values, where
            // rounding is most delicate.
            for (const long double m : {1.0L, -1.2345678L, 9.9999995L, -5.0000005L, 7.25L}) {
                const long double value = std::ldexp(m, e);
                const std::string text = FloatToStrF(value, 7, 6, separator);
                long double back = 0;
                ASSERT_NO_THROW(back = StrToFloat(text, separator)) << text;
                // Texts are compared, not values, because rounding has already dropped digits from
                // the first one.
                EXPECT_EQ(FloatToStrF(back, 7, 6, separator), text);
            }
        }
    }
}

class GeneralFormat : public ::testing::TestWithParam<TextCase> {};

TEST_P(GeneralFormat, FifteenDigitsWithoutTrailingZeros) {
    EXPECT_EQ(FloatToStr(GetParam().value, ','), GetParam().text);
}

// Fifteen integer digits still fit the plain form, but 1e15 has sixteen and takes an exponent.
// Among small values 0.0001 stays plain and 0.00001 becomes "1E-5". Trailing zeros go, and the
// separator with them when no decimals remain.
INSTANTIATE_TEST_SUITE_P(Values, GeneralFormat,
                         ::testing::Values(TextCase{0.0L, "0"}, TextCase{20.0L, "20"},
                                           TextCase{-19.0L, "-19"}, TextCase{7.0L, "7"},
                                           TextCase{-0.0L, "0"}, TextCase{1.5L, "1,5"},
                                           TextCase{0.0001L, "0,0001"}, TextCase{0.00001L, "1E-5"},
                                           TextCase{1e15L, "1E15"},
                                           TextCase{123456789012345.0L, "123456789012345"},
                                           TextCase{1234567890123456.0L, "1,23456789012346E15"},
                                           TextCase{1.0L / 3.0L, "0,333333333333333"},
                                           TextCase{-2.0L / 3.0L, "-0,666666666666667"}));

} // namespace
} // namespace invermat
