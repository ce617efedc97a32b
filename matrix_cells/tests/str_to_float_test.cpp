// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/tests/extended_printing.h"
#include "matrix_cells/big_natural.h"
#include "matrix_cells/str_to_float.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace invermat {
namespace {

using x87::Extended;

// The extended values nearest to decimals, and the ends of the format, by their fields.
const Extended Tenth = Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD);
// This value and the next lie outside the six-byte range but well inside the extended one: the
// reader must return them as they are and leave that range to the later conversion.
const Extended TenToMinus40 = Extended::FromBits(0x3F7A, 0x8B61313BBABCE2C6);
const Extended TenTo39 = Extended::FromBits(0x4080, 0xBC143FA4E250EB31);
const Extended TenTo500 = Extended::FromBits(0x467B, 0xF9B2FF649B8695D7);
// Exponent field 0x7FFE is the last one for finite numbers; 0x7FFF is kept for infinities and
// NaNs.
const Extended Largest = Extended::FromBits(0x7FFE, ~std::uint64_t{0});
const Extended SmallestDenormal = Extended::FromBits(0x0000, 1);

struct ReadCase {
    std::string text;
    Extended value;
};

// Names a failing case by its text in quotes, so that leading and trailing spaces can be seen.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class StrToFloatReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(StrToFloatReads, TheValueUnderAComma) {
    EXPECT_EQ(StrToFloat(GetParam().text, ','), GetParam().value);
}

// Spaces around a number are dropped, an exponent mark without digits counts as no exponent, and a
// lone separator reads as zero. Leading zeros of an exponent do not count towards its size.
INSTANTIATE_TEST_SUITE_P(
    Numbers, StrToFloatReads,
    ::testing::Values(ReadCase{"1,5", Extended(1.5)}, ReadCase{"  12  ", Extended(12.0)},
                      ReadCase{"-3,5e1", Extended(-35.0)}, ReadCase{",", Extended(0.0)},
                      ReadCase{"1E", Extended(1.0)}, ReadCase{"+,5", Extended(0.5)},
                      ReadCase{"1e+", Extended(1.0)}, ReadCase{"2E-", Extended(2.0)},
                      ReadCase{"5,", Extended(5.0)}, ReadCase{"-0", Extended(0.0)},
                      ReadCase{"0001,2500", Extended(1.25)}, ReadCase{"1E-40", TenToMinus40},
                      ReadCase{"1E39", TenTo39}, ReadCase{"1E500", TenTo500},
                      ReadCase{"1E0000000500", TenTo500}, ReadCase{"0,1", Tenth},
                      // Exponents below the range give zero, not an error.
                      ReadCase{"1E-4999", Extended(0.0)}));

class StrToFloatRefuses : public ::testing::TestWithParam<std::string> {};

TEST_P(StrToFloatRefuses, TheTextUnderAComma) {
    EXPECT_THROW(StrToFloat(GetParam(), ','), EConvertError);
}

// Only plain spaces are trimmed: a tab or a no-break space makes the text invalid. Too large a
// value is refused, as 1,2e4932 just past the largest, and so is an exponent of 5000 or -5001,
// although 1E-4999 reads as zero.
INSTANTIATE_TEST_SUITE_P(NotNumbers, StrToFloatRefuses,
                         ::testing::Values("1.5", "1 2", "-", "+E2", "", "   ", "\t1", "1\t", "abc",
                                           "1,5,", "e5", ",,", "--1", "+-1", "1E5000", "1E-5001",
                                           "1E4999", "1,2e4932", "1E++2", "0x10", "1,5 x",
                                           "\xC2\xA0"
                                           "1"));

TEST(StrToFloat, TakesOnlyTheGivenSeparator) {
    EXPECT_EQ(StrToFloat("1.5", '.'), Extended(1.5));
    EXPECT_THROW(StrToFloat("1,5", '.'), EConvertError);
}

TEST(StrToFloat, KeepsTheSignOfZero) {
    // The sign field is compared because the two zeros are equal as numbers: the reading of "-0"
    // above passes against plain 0.
    EXPECT_EQ(StrToFloat("-0,0", ',').SignAndExponent(), 0x8000);
    EXPECT_EQ(StrToFloat("0", ',').SignAndExponent(), 0x0000);
    // A number too small for the format becomes a zero that still carries its sign.
    EXPECT_EQ(StrToFloat("-1E-4999", ',').SignAndExponent(), 0x8000);
}

// Half of the unit in the last place of 1 is 2^-64 = 5.42101086242752217...e-20.
TEST(StrToFloat, RoundsCorrectlyAtTheTie) {
    // These are all 64 decimals of 2^-64, so "1," followed by them is exactly halfway between 1
    // and the next value up.
    const std::string half = "0000000000000000000542101086242752217003726400434970855712890625";
    const Extended above = Extended::FromBits(0x3FFF, 0x8000000000000001);
    EXPECT_EQ(StrToFloat("1," + half, ','), Extended(1.0)); // tie to even
    // One digit far past the tie must still tip the rounding upwards, so the reader may not drop
    // trailing digits unseen.
    EXPECT_EQ(StrToFloat("1," + half + "000000001", ','), above);
    // Replacing the last 5 by 4999 puts the text just below the tie, and it rounds down.
    EXPECT_EQ(StrToFloat("1," + half.substr(0, half.size() - 1) + "4999", ','), Extended(1.0));
    // The decimals here are 2^-63, a whole unit, so the text is exactly the next value and needs
    // no rounding.
    EXPECT_EQ(StrToFloat("1,0000000000000000001084202172485504434007452800869941711425781250" +
                             std::string("E0"),
                         ','),
              above);
}

TEST(StrToFloat, ReachesTheEndsOfTheExtendedRange) {
    // Twenty significant digits or so are not the exact value of either end, but they lie nearer
    // to it than to any neighbour.
    EXPECT_EQ(StrToFloat("1,18973149535723176502e4932", ','), Largest);
    EXPECT_EQ(StrToFloat("3,6451995318824746025e-4951", ','), SmallestDenormal);
    EXPECT_EQ(StrToFloat("-3,6451995318824746025e-4951", ','), -SmallestDenormal);
}

TEST(StrToFloat, ReadsLongDigitStrings) {
    EXPECT_EQ(StrToFloat(std::string(3000, '0') + "1,5" + std::string(3000, '0'), ','),
              Extended(1.5));
    // The number has 401 digits before its exponent takes 400 places off again: neither part may
    // be judged for range on its own.
    EXPECT_EQ(StrToFloat("1" + std::string(400, '0') + "E-400", ','), Extended(1.0));
}

// The exact decimal text, with a point when it has a fraction, of m × 2^exponent.
std::string ExactText(BigNatural m, int exponent) {
    if (exponent >= 0) {
        // The number is an integer here, so shifting gives all its digits and no point is needed.
        m.ShiftLeft(exponent);
        return m.DecimalDigits();
    }
    // m × 2^-k equals m × 5^k / 10^k, so multiplying by 5^k gives the digits and the last k of
    // them are the fraction. For m = 3 and exponent -2, 3 × 25 = 75 reads 0.75.
    m.MultiplyByPowerOfFive(-exponent);
    std::string digits = m.DecimalDigits();
    const auto fraction = static_cast<std::size_t>(-exponent);
    if (digits.size() <= fraction) {
        // Pads with zeros until one digit is left before the point: "75" with two decimals becomes
        // "075", then "0.75".
        digits.insert(0, fraction - digits.size() + 1, '0');
    }
    digits.insert(digits.size() - fraction, ".");
    return digits;
}

// An extended value by its unit of the last place: significand × 2^UnitExponent().
struct Fields {
    // The exponent field without the sign, as these values are all positive. Field 0 marks the
    // denormals, whose significand has bit 63 clear.
    int biased;
    std::uint64_t significand;

    // Denormals share the unit of exponent field 1, hence the swap of 0 for 1. For the value 1 the
    // field is 16383 and the unit 2^-63, which times the significand 2^63 gives 1.
    int UnitExponent() const { return (biased == 0 ? 1 : biased) - 16383 - 63; }
    Extended Value() const {
        return Extended::FromBits(static_cast<std::uint16_t>(biased), significand);
    }
    // The next value up, or nothing past the largest.
    std::optional<Extended> Next() const {
        // A full significand carries into the exponent: the next value has the field one higher
        // and only bit 63 set. Past 0x7FFE there is no finite value left.
        if (significand == ~std::uint64_t{0}) {
            if (biased + 1 == 0x7FFF) {
                return std::nullopt;
            }
            return Extended::FromBits(static_cast<std::uint16_t>(biased + 1),
                                      std::uint64_t{1} << 63);
        }
        // A denormal that grows into bit 63 is the smallest normal, with exponent field 1.
        const std::uint64_t next = significand + 1;
        return Extended::FromBits(
            static_cast<std::uint16_t>(biased == 0 && next >> 63 ? 1 : biased), next);
    }
};

// Values over the whole range, the denormals and both ends included.
std::vector<Fields> ValuesAcrossTheRange() {
    // The seed is fixed, so the values are the same in each run and a failure can be repeated.
    std::mt19937_64 random(11);
    // The borders come first: the smallest denormals, the last denormal and the first normal, the
    // two largest values, and 1 with its successor.
    std::vector<Fields> values{{0, 1},
                               {0, 2},
                               {0, 3},
                               {0, (std::uint64_t{1} << 63) - 1},
                               {1, std::uint64_t{1} << 63},
                               {0x7FFE, ~std::uint64_t{0}},
                               {0x7FFE, ~std::uint64_t{0} - 1},
                               {16383, std::uint64_t{1} << 63},
                               {16383, (std::uint64_t{1} << 63) + 1}};
    for (int k = 0; k < 60; ++k) {
        // Every fourth value is a denormal; the others stay within some 300 powers of two of 1,
        // where the exact texts are short.
        const int biased = k % 4 == 0 ? 0 : static_cast<int>(16383 - 300 + random() % 600);
        const std::uint64_t high = biased == 0 ? 0 : std::uint64_t{1} << 63;
        // The shift by 1 to 60 bits clears bit 63, as a denormal needs, and varies how many bits
        // are left. A normal number gets bit 63 set instead.
        values.push_back({biased, (random() >> (biased == 0 ? 1 + random() % 60 : 0)) | high});
    }
    for (int k = 0; k < 20; ++k) {
        // Exponent fields from 1 to 0x7FFD, so that normal numbers of the whole range take part.
        values.push_back(
            {static_cast<int>(1 + random() % 0x7FFD), random() | std::uint64_t{1} << 63});
    }
    return values;
}

// The halfway points with the most digits lie just above the denormals: between the largest
// values of the smallest binade, 11515 significant digits. However many digits a text has
// past them, it reads as its value rounds.
TEST(StrToFloat, ReadsMillionsOfDigitsAsTheyRound) {
    const Fields lower{1, ~std::uint64_t{1}}; // even, just below the top of its binade
    // The midpoint between m and m + 1 units is (2m + 1) half units, hence the doubling, the added
    // 1 and the exponent one lower in the text.
    BigNatural twiceAndOne(lower.significand);
    twiceAndOne.ShiftLeft(1);
    twiceAndOne.AddSmall(1);
    const std::string midpoint = ExactText(twiceAndOne, lower.UnitExponent() - 1);
    // Counts from the first digit that is neither zero nor the point. It guards the test itself:
    // with a shorter midpoint the longest case would not be tried.
    ASSERT_EQ(midpoint.size() - midpoint.find_first_not_of("0."), 11515u);
    const Extended upper = *lower.Next();
    const std::string many(2'000'000, '0');
    EXPECT_EQ(StrToFloat(midpoint, '.'), lower.Value()) << "the tie goes to the even";
    EXPECT_EQ(StrToFloat(midpoint + many, '.'), lower.Value());
    // The only digit that breaks the tie stands after two million zeros.
    EXPECT_EQ(StrToFloat(midpoint + many + "1", '.'), upper);
    const std::string below = midpoint.substr(0, midpoint.size() - 1) + "4";
    // With the final 5 made a 4, even two million nines after it stay below the midpoint.
    EXPECT_EQ(StrToFloat(below + std::string(many.size(), '9'), '.'), lower.Value());
    // Thirty digits already settle the rounding of 4/3, so the long text must give the same value.
    EXPECT_EQ(StrToFloat("1," + std::string(many.size(), '3'), ','),
              StrToFloat("1,333333333333333333333333333333", ','));
}

// Exactly halfway between two neighbours the even one is taken; a little to either side,
// the nearer.
TEST(StrToFloat, RoundsHalfwayCasesToEvenOverTheWholeRange) {
    for (const Fields& v : ValuesAcrossTheRange()) {
        const int unit = v.UnitExponent();
        const std::string exact = ExactText(BigNatural(v.significand), unit);
        // The exact text of a value must read back as that value before its midpoints mean
        // anything.
        ASSERT_EQ(StrToFloat(exact, '.'), v.Value()) << exact.substr(0, 40);

        BigNatural twiceAndOne(v.significand);
        twiceAndOne.ShiftLeft(1);
        twiceAndOne.AddSmall(1);
        const std::string midpoint = ExactText(twiceAndOne, unit - 1);
        const std::optional<Extended> up = v.Next();
        // Of two neighbours exactly one has an even significand: the lower if v's is even,
        // otherwise the next one up. For the largest value, which is odd, that is nothing.
        const std::optional<Extended> even = v.significand % 2 == 0 ? v.Value() : up;
        // A midpoint with a fraction takes one more digit; a whole one needs the point first, or
        // the 1 would multiply it by ten.
        const std::string above = midpoint + (unit - 1 < 0 ? "1" : ".1");
        for (const auto& [text, expected] : {std::pair{midpoint, even}, std::pair{above, up}}) {
            if (expected) {
                ASSERT_EQ(StrToFloat(text, '.'), *expected) << text.substr(0, 40);
            } else {
                // Only the largest value has no successor. From its midpoint on, a text rounds out
                // of the range and is refused.
                ASSERT_THROW(StrToFloat(text, '.'), EConvertError) << text.substr(0, 40);
            }
        }
        // A fractional midpoint ends in 5; just below it lies the lower neighbour.
        if (unit - 1 < 0) {
            // The final 5 becomes 49, which is a little less: 0.75 would turn into 0.749.
            const std::string below = midpoint.substr(0, midpoint.size() - 1) + "49";
            ASSERT_EQ(StrToFloat(below, '.'), v.Value()) << below.substr(0, 40);
        }
    }
}

#if defined(__GLIBC__) && defined(__x86_64__)
// The C library's reader on this platform rounds decimals to the x87 format correctly.
TEST(StrToFloat, AgreesWithTheCLibraryOnShortDecimals) {
    std::mt19937_64 random(5);
    for (int k = 0; k < 5000; ++k) {
        std::string text = std::to_string(random() % 100000000000000000u);
        // The point goes after at least one digit and may come last, so texts such as "5." are
        // read too.
        text.insert(1 + random() % text.size(), ".");
        text += "e" + std::to_string(static_cast<int>(random() % 9800) - 4900);
        const long double reference = std::strtold(text.c_str(), nullptr);
        std::uint64_t significand;
        std::uint16_t signAndExponent;
        // An x87 long double has ten bytes of value, eight of significand and then two of sign and
        // exponent. The rest of its storage is padding, so the fields are copied out one by one.
        std::memcpy(&significand, &reference, 8);
        std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&reference) + 8, 2);
        if ((signAndExponent & 0x7FFF) == 0x7FFF) {
            ASSERT_THROW(StrToFloat(text, '.'), EConvertError) << text;
        } else {
            ASSERT_EQ(StrToFloat(text, '.'), Extended::FromBits(signAndExponent, significand))
                << text;
        }
    }
}
#endif

} // namespace
} // namespace invermat
