// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/real48.h"
#include "matrix/real48_rounding.h"
#include "matrix/tests/extended_printing.h"

#include <gtest/gtest.h>
#include <string>

namespace invermat {
namespace {

// Checks the conversions between extended values and the six-byte Real48 against literal bytes,
// then the rounding steps on their own. Bytes writes a value in storage order: the exponent byte,
// biased by 129, then the fraction from its lowest byte up, with the sign in the top bit of the
// last byte. Table-driven cases cover narrowing and overflow; the widening tests check the ends of
// the range and the round trip.
Real48 Bytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
             std::uint8_t b5) {
    return Real48{{b0, b1, b2, b3, b4, b5}};
}

std::string Hex(const Real48& r) {
    std::string text;
    // Two digits, a space and the terminating null fill the four characters exactly.
    char buffer[4];
    for (std::uint8_t b : r.bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", b);
        text += buffer;
    }
    return text;
}

using x87::Extended;

struct NarrowingCase {
    const char* name;
    Extended value;
    Real48 expected;
};

// Shows the case name in test output instead of a dump of the struct's bytes.
void PrintTo(const NarrowingCase& c, std::ostream* os) {
    *os << c.name;
}

class Narrowing : public ::testing::TestWithParam<NarrowingCase> {};

TEST_P(Narrowing, StoresExpectedBytes) {
    // The destination starts with a non-zero pattern, so a byte left unwritten shows up even where
    // the expected result is all zeros.
    Real48 stored = Bytes(0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA);
    ExtendedToReal48(GetParam().value, stored);
    EXPECT_EQ(Hex(stored), Hex(GetParam().expected));
}

// Holds 2^-40, half the spacing of Real48 values just above 1, so adding it to 1 makes a tie.
const Extended TwoTo40(0x1p-40);

INSTANTIATE_TEST_SUITE_P(
    EncodingsAndRounding, Narrowing,
    ::testing::Values(
        NarrowingCase{"one", Extended(1.0), Bytes(0x81, 0, 0, 0, 0, 0)},
        NarrowingCase{"minus_one", Extended(-1.0), Bytes(0x81, 0, 0, 0, 0, 0x80)},
        NarrowingCase{"half", Extended(0.5), Bytes(0x80, 0, 0, 0, 0, 0)},
        NarrowingCase{"two", Extended(2.0), Bytes(0x82, 0, 0, 0, 0, 0)},
        NarrowingCase{"twenty", Extended(20.0), Bytes(0x85, 0, 0, 0, 0, 0x20)},
        NarrowingCase{"minus_nineteen", Extended(-19.0), Bytes(0x85, 0, 0, 0, 0, 0x98)},
        NarrowingCase{"third_rounds_up", Extended(1.0) / Extended(3.0),
                      Bytes(0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A)},
        NarrowingCase{"tenth", Extended(1.0) / Extended(10.0),
                      Bytes(0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C)},
        NarrowingCase{"tolerance", Extended(1.0) / Extended(1e10),
                      Bytes(0x5F, 0xBE, 0xCE, 0xFE, 0xE6, 0x5B)},
        NarrowingCase{"tie_away", Extended(1.0) + TwoTo40, Bytes(0x81, 0x01, 0, 0, 0, 0)},
        NarrowingCase{"negative_tie_away", -(Extended(1.0) + TwoTo40),
                      Bytes(0x81, 0x01, 0, 0, 0, 0x80)},
        NarrowingCase{"below_tie", Extended(1.0) + TwoTo40 - Extended(0x1p-63),
                      Bytes(0x81, 0, 0, 0, 0, 0)},
        // 1 + 2^-40 - 2^-66 is first rounded to 1 + 2^-40 by the subtraction.
        NarrowingCase{"double_rounding", (Extended(1.0) + TwoTo40) - Extended(0x1p-66),
                      Bytes(0x81, 0x01, 0, 0, 0, 0)},
        NarrowingCase{"carry_into_exponent", Extended(2.0) - Extended(0x1p-41),
                      Bytes(0x82, 0, 0, 0, 0, 0)},
        NarrowingCase{"smallest", Extended(0x1p-128), Bytes(0x01, 0, 0, 0, 0, 0)},
        NarrowingCase{"below_smallest_rounds_up", Extended(0x1p-128) - Extended(0x1p-170),
                      Bytes(0x01, 0, 0, 0, 0, 0)},
        NarrowingCase{"underflow", Extended(0x1p-129), Bytes(0, 0, 0, 0, 0, 0)},
        NarrowingCase{"negative_underflow_drops_sign", -Extended(0x1p-130),
                      Bytes(0, 0, 0, 0, 0, 0)},
        NarrowingCase{"extended_denormal", Extended::FromBits(0x0000, 1), Bytes(0, 0, 0, 0, 0, 0)},
        NarrowingCase{"zero", Extended(0.0), Bytes(0, 0, 0, 0, 0, 0)},
        NarrowingCase{"negative_zero", -Extended(0.0), Bytes(0, 0, 0, 0, 0, 0)},
        NarrowingCase{"largest", Extended(0x1p127) - Extended(0x1p87),
                      Bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)},
        NarrowingCase{"largest_negative", -(Extended(0x1p127) - Extended(0x1p87)),
                      Bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF)}),
    [](const auto& info) { return std::string(info.param.name); });

class Overflow : public ::testing::TestWithParam<Extended> {};

TEST_P(Overflow, ThrowsAndLeavesDestination) {
    // Distinct bytes let the comparison catch a partial store made before the exception.
    const Real48 before = Bytes(0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
    Real48 stored = before;
    EXPECT_THROW(ExtendedToReal48(GetParam(), stored), EOverflow);
    EXPECT_EQ(stored, before);
}

// 2^127 - 2^86 lies halfway between the largest Real48, 2^127 - 2^87, and 2^127. The tie goes away
// from zero and carries the exponent to 256, one past the byte. The last value is the extended
// infinity.
INSTANTIATE_TEST_SUITE_P(BeyondRange, Overflow,
                         ::testing::Values(Extended(0x1p127) - Extended(0x1p86),
                                           -(Extended(0x1p127) - Extended(0x1p86)),
                                           Extended(0x1p127), Extended(4e38), Extended(1e300),
                                           Extended::FromBits(0x7FFF, std::uint64_t{1} << 63)));

TEST(EOverflowMessage, IsFrench) {
    // Compares the text byte for byte, so the accented letter must have the same encoding here and
    // in the exception.
    EXPECT_STREQ(EOverflow().what(), "Débordement en virgule flottante");
}

TEST(Widening, IgnoresEverythingButExponentWhenZero) {
    const Extended wide = Real48ToExtended(Bytes(0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF));
    EXPECT_EQ(wide, Extended(0.0));
    // Checked as a field to pin the sign: 0x8000 here would mean negative zero, although the
    // source has its sign bit set.
    EXPECT_EQ(wide.SignAndExponent(), 0);
}

TEST(Widening, IsExactAtTheEnds) {
    // Exponent byte 1 stands for 2^(1 - 129), the smallest magnitude.
    EXPECT_EQ(Real48ToExtended(Bytes(0x01, 0, 0, 0, 0, 0)), Extended(0x1p-128));
    EXPECT_EQ(Real48ToExtended(Bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF)),
              -(Extended(0x1p127) - Extended(0x1p87)));
    // Tolerance is close to 1e-10, which has no finite binary form. The expected value is
    // therefore spelled as a 39-bit integer times a power of two, both exact in a double.
    EXPECT_EQ(Real48ToExtended(Tolerance), Extended(472236648287.0) * Extended(0x1p-72));
}

TEST(Widening, RoundTripsThroughNarrowing) {
    // Every exponent, with fraction patterns that touch each fraction byte.
    for (int e = 1; e <= 255; ++e) {
        for (std::uint8_t fill : {0x00, 0x01, 0x80, 0x5A, 0xFF}) {
            // The last byte also carries the sign, so 0x80 and 0xFF cover negative values.
            for (std::uint8_t top : {0x00, 0x7F, 0x80, 0xFF}) {
                const Real48 r = Bytes(static_cast<std::uint8_t>(e), fill, fill, fill, fill, top);
                Real48 back;
                ExtendedToReal48(Real48ToExtended(r), back);
                ASSERT_EQ(Hex(back), Hex(r)) << "exponent " << e;
            }
        }
    }
}

TEST(Constants, AreTheNarrowedValues) {
    EXPECT_EQ(Real48ToExtended(Real48Zero), Extended(0.0));
    EXPECT_EQ(Real48ToExtended(Real48One), Extended(1.0));
}

// Of the 64 significand bits the upper 40 are kept and 24 dropped, so bit 23 alone decides: set,
// it means at least half a unit.
TEST(RoundingSteps, RoundsAtBit23AndCarries) {
    struct Case {
        std::uint64_t significand;
        RoundedSignificand expected;
    };
    // The smallest normalized significand; its kept part is 2^39.
    const std::uint64_t top = std::uint64_t{1} << 63;
    // All ones round up to 2^40, which no longer fits in 40 bits, so the result is halved to 2^39
    // and the flag reports the carry for the exponent. Clearing bit 23 leaves the remainder just
    // under half, and the kept 40 ones stay as they are.
    for (const Case& c : {
             Case{top, {std::uint64_t{1} << 39, false}},
             Case{top | 0x7FFFFF, {std::uint64_t{1} << 39, false}},
             Case{top | 0x800000, {(std::uint64_t{1} << 39) + 1, false}},
             Case{~std::uint64_t{0}, {std::uint64_t{1} << 39, true}},
             Case{~std::uint64_t{0} ^ 0x800000, {(std::uint64_t{1} << 40) - 1, false}},
         }) {
        EXPECT_EQ(RoundSignificandTo40Bits(c.significand), c.expected) << c.significand;
    }
}

TEST(RoundingSteps, SplitAndComposeAreInverse) {
    const ExtendedFields fields = SplitExtended(Extended(-1.5));
    // 1.5 has biased exponent 16383 for 2^0, and its significand, with the explicit leading one,
    // is 1.5 * 2^63 = 3 * 2^62.
    EXPECT_EQ(fields, (ExtendedFields{true, 16383, std::uint64_t{3} << 62}));
    EXPECT_EQ(ComposeExtended(fields), Extended(-1.5));
}

// Exponent 0 is reserved for zero, which leaves 1 to 255 for the other values; 256 no longer fits
// in the byte.
TEST(RoundingSteps, ExponentRangeEdges) {
    EXPECT_EQ(ClassifyReal48Exponent(0), Real48Range::Underflow);
    EXPECT_EQ(ClassifyReal48Exponent(1), Real48Range::Representable);
    EXPECT_EQ(ClassifyReal48Exponent(255), Real48Range::Representable);
    EXPECT_EQ(ClassifyReal48Exponent(256), Real48Range::Overflow);
}

} // namespace
} // namespace invermat
