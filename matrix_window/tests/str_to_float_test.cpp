/*
 * Checks how decimal text becomes an 80-bit extended long double under a given separator, and
 * which texts raise EConvertError instead. Two tables of cases run through one parameterized test
 * each, one for accepted and one for refused texts. The single tests after them cover what a table
 * shows badly: the sign of zero, rounding at an exact tie, the ends of the range and very long
 * digit strings. Values are compared exactly, so a result off by one last bit fails.
 */
#include "matrix_window/str_to_float.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace invermat {
namespace {

struct ReadCase {
    std::string text;
    long double value;
};

// GoogleTest finds this by its argument's type and names the case with it; the quotes make leading
// and trailing spaces visible.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class StrToFloatReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(StrToFloatReads, TheValueUnderAComma) {
    EXPECT_EQ(StrToFloat(GetParam().text, ','), GetParam().value);
}

// A lone separator reads as zero, and an exponent mark without digits counts for nothing, so "2E-"
// is 2. Leading zeros in an exponent don't add to its size: "1E0000000500" is 1e500.
INSTANTIATE_TEST_SUITE_P(Numbers, StrToFloatReads,
                         ::testing::Values(ReadCase{"1,5", 1.5L}, ReadCase{"  12  ", 12.0L},
                                           ReadCase{"-3,5e1", -35.0L}, ReadCase{",", 0.0L},
                                           ReadCase{"1E", 1.0L}, ReadCase{"+,5", 0.5L},
                                           ReadCase{"1e+", 1.0L}, ReadCase{"2E-", 2.0L},
                                           ReadCase{"5,", 5.0L}, ReadCase{"-0", 0.0L},
                                           ReadCase{"0001,2500", 1.25L}, ReadCase{"1E-40", 1e-40L},
                                           ReadCase{"1E39", 1e39L}, ReadCase{"1E500", 1e500L},
                                           ReadCase{"1E0000000500", 1e500L}, ReadCase{"0,1", 0.1L},
                                           // Exponents below the range give zero, not an error.
                                           ReadCase{"1E-4999", 0.0L}));

class StrToFloatRefuses : public ::testing::TestWithParam<std::string> {};

TEST_P(StrToFloatRefuses, TheTextUnderAComma) {
    EXPECT_THROW(StrToFloat(GetParam(), ','), EConvertError);
}

// "1,2e4932" lies just above the largest extended value, about 1.19e4932. The last text is a
// no-break space in UTF-8 before a 1; its literal is split because the digit would otherwise be
// read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(NotNumbers, StrToFloatRefuses,
                         ::testing::Values("1.5", "1 2", "-", "+E2", "", "   ", "\t1", "1\t", "abc",
                                           "1,5,", "e5", ",,", "--1", "+-1", "1E5000", "1E-5001",
                                           "1E4999", "1,2e4932", "1E++2", "0x10", "1,5 x",
                                           "\xC2\xA0"
                                           "1"));

TEST(StrToFloat, TakesOnlyTheGivenSeparator) {
    EXPECT_EQ(StrToFloat("1.5", '.'), 1.5L);
    EXPECT_THROW(StrToFloat("1,5", '.'), EConvertError);
}

TEST(StrToFloat, KeepsTheSignOfZero) {
    // Zero and negative zero compare equal, so only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(StrToFloat("-0,0", ',')));
    EXPECT_FALSE(std::signbit(StrToFloat("0", ',')));
}

// Half of the unit in the last place of 1 is 2^-64 = 5.42101086242752217...e-20.
TEST(StrToFloat, RoundsCorrectlyAtTheTie) {
    // These are all 64 decimals of 2^-64, so "1," and these digits lie exactly midway between 1
    // and the next value up. One more nonzero digit far behind must tip it upwards; ending in 4999
    // instead of 5 must let it fall back to 1.
    const std::string half = "0000000000000000000542101086242752217003726400434970855712890625";
    const long double above = std::nextafter(1.0L, 2.0L);
    EXPECT_EQ(StrToFloat("1," + half, ','), 1.0L); // tie to even
    EXPECT_EQ(StrToFloat("1," + half + "000000001", ','), above);
    EXPECT_EQ(StrToFloat("1," + half.substr(0, half.size() - 1) + "4999", ','), 1.0L);
    // The decimals of 2^-63, the whole step from 1 to its neighbour, so nothing is left to round.
    EXPECT_EQ(StrToFloat("1,0000000000000000001084202172485504434007452800869941711425781250" +
                             std::string("E0"),
                         ','),
              above);
}

TEST(StrToFloat, ReachesTheEndsOfTheExtendedRange) {
    EXPECT_EQ(StrToFloat("1,18973149535723176502e4932", ','),
              std::numeric_limits<long double>::max());
    // The smallest subnormal must survive, although 1E-4999 in the table above gives zero.
    EXPECT_EQ(StrToFloat("3,6451995318824746025e-4951", ','),
              std::numeric_limits<long double>::denorm_min());
    EXPECT_EQ(StrToFloat("-3,6451995318824746025e-4951", ','),
              -std::numeric_limits<long double>::denorm_min());
}

TEST(StrToFloat, ReadsLongDigitStrings) {
    EXPECT_EQ(StrToFloat(std::string(3000, '0') + "1,5" + std::string(3000, '0'), ','), 1.5L);
    // A 1 with 400 zeros is 1e400, and the exponent brings it back to exactly 1.
    EXPECT_EQ(StrToFloat("1" + std::string(400, '0') + "E-400", ','), 1.0L);
}

} // namespace
} // namespace invermat
