#include "matrix/real48.h"
#include "matrix/real48_rounding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace invermat {
namespace {

Real48 Bytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
             std::uint8_t b5) {
    return Real48{{b0, b1, b2, b3, b4, b5}};
}

std::string Hex(const Real48& r) {
    std::string text;
    char buffer[4];
    for (std::uint8_t b : r.bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", b);
        text += buffer;
    }
    return text;
}

struct NarrowingCase {
    const char* name;
    long double value;
    Real48 expected;
};

void PrintTo(const NarrowingCase& c, std::ostream* os) {
    *os << c.name;
}

class Narrowing : public ::testing::TestWithParam<NarrowingCase> {};

TEST_P(Narrowing, StoresExpectedBytes) {
    Real48 stored = Bytes(0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA);
    ExtendedToReal48(GetParam().value, stored);
    EXPECT_EQ(Hex(stored), Hex(GetParam().expected));
}

const long double TwoTo40 = std::ldexp(1.0L, -40);

INSTANTIATE_TEST_SUITE_P(
    EncodingsAndRounding, Narrowing,
    ::testing::Values(
        NarrowingCase{"one", 1.0L, Bytes(0x81, 0, 0, 0, 0, 0)},
        NarrowingCase{"minus_one", -1.0L, Bytes(0x81, 0, 0, 0, 0, 0x80)},
        NarrowingCase{"half", 0.5L, Bytes(0x80, 0, 0, 0, 0, 0)},
        NarrowingCase{"two", 2.0L, Bytes(0x82, 0, 0, 0, 0, 0)},
        NarrowingCase{"twenty", 20.0L, Bytes(0x85, 0, 0, 0, 0, 0x20)},
        NarrowingCase{"minus_nineteen", -19.0L, Bytes(0x85, 0, 0, 0, 0, 0x98)},
        NarrowingCase{"third_rounds_up", 1.0L / 3.0L, Bytes(0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A)},
        NarrowingCase{"tenth", 0.1L, Bytes(0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C)},
        NarrowingCase{"tolerance", 1e-10L, Bytes(0x5F, 0xBE, 0xCE, 0xFE, 0xE6, 0x5B)},
        NarrowingCase{"tie_away", 1.0L + TwoTo40, Bytes(0x81, 0x01, 0, 0, 0, 0)},
        NarrowingCase{"negative_tie_away", -(1.0L + TwoTo40), Bytes(0x81, 0x01, 0, 0, 0, 0x80)},
        NarrowingCase{"below_tie", 1.0L + TwoTo40 - std::ldexp(1.0L, -63),
                      Bytes(0x81, 0, 0, 0, 0, 0)},
        // 1 + 2^-40 - 2^-66 is first rounded to 1 + 2^-40 by the subtraction.
        NarrowingCase{"double_rounding", (1.0L + TwoTo40) - std::ldexp(1.0L, -66),
                      Bytes(0x81, 0x01, 0, 0, 0, 0)},
        NarrowingCase{"carry_into_exponent", 2.0L - std::ldexp(1.0L, -41),
                      Bytes(0x82, 0, 0, 0, 0, 0)},
        NarrowingCase{"smallest", std::ldexp(1.0L, -128), Bytes(0x01, 0, 0, 0, 0, 0)},
        NarrowingCase{"below_smallest_rounds_up", std::ldexp(1.0L, -128) - std::ldexp(1.0L, -170),
                      Bytes(0x01, 0, 0, 0, 0, 0)},
        NarrowingCase{"underflow", std::ldexp(1.0L, -129), Bytes(0, 0, 0, 0, 0, 0)},
        NarrowingCase{"negative_underflow_drops_sign", -std::ldexp(1.0L, -130),
                      Bytes(0, 0, 0, 0, 0, 0)},
        NarrowingCase{"extended_denormal", std::numeric_limits<long double>::denorm_min(),
                      Bytes(0, 0, 0, 0, 0, 0)},
        NarrowingCase{"zero", 0.0L, Bytes(0, 0, 0, 0, 0, 0)},
        NarrowingCase{"negative_zero", -0.0L, Bytes(0, 0, 0, 0, 0, 0)},
        NarrowingCase{"largest", std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87),
                      Bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)},
        NarrowingCase{"largest_negative", -(std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87)),
                      Bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF)}),
    [](const auto& info) { return std::string(info.param.name); });

class Overflow : public ::testing::TestWithParam<long double> {};

TEST_P(Overflow, ThrowsAndLeavesDestination) {
    const Real48 before = Bytes(0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
    Real48 stored = before;
    EXPECT_THROW(ExtendedToReal48(GetParam(), stored), EOverflow);
    EXPECT_EQ(stored, before);
}

INSTANTIATE_TEST_SUITE_P(BeyondRange, Overflow,
                         ::testing::Values(std::ldexp(1.0L, 127) - std::ldexp(1.0L, 86),
                                           -(std::ldexp(1.0L, 127) - std::ldexp(1.0L, 86)),
                                           std::ldexp(1.0L, 127), 4e38L, 1e300L,
                                           std::numeric_limits<long double>::infinity()));

TEST(EOverflowMessage, IsFrench) {
    EXPECT_STREQ(EOverflow().what(), "Débordement en virgule flottante");
}

TEST(Widening, IgnoresEverythingButExponentWhenZero) {
    const long double wide = Real48ToExtended(Bytes(0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF));
    EXPECT_EQ(wide, 0.0L);
    EXPECT_FALSE(std::signbit(wide));
}

TEST(Widening, IsExactAtTheEnds) {
    EXPECT_EQ(Real48ToExtended(Bytes(0x01, 0, 0, 0, 0, 0)), std::ldexp(1.0L, -128));
    EXPECT_EQ(Real48ToExtended(Bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF)),
              -(std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87)));
    EXPECT_EQ(Real48ToExtended(Tolerance), 472236648287.0L * std::ldexp(1.0L, -72));
}

TEST(Widening, RoundTripsThroughNarrowing) {
    // Every exponent, with fraction patterns that touch each fraction byte.
    for (int e = 1; e <= 255; ++e) {
        for (std::uint8_t fill : {0x00, 0x01, 0x80, 0x5A, 0xFF}) {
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
    EXPECT_EQ(Real48ToExtended(Real48Zero), 0.0L);
    EXPECT_EQ(Real48ToExtended(Real48One), 1.0L);
}

TEST(RoundingSteps, RoundsAtBit23AndCarries) {
    struct Case {
        std::uint64_t significand;
        RoundedSignificand expected;
    };
    const std::uint64_t top = std::uint64_t{1} << 63;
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
    const ExtendedFields fields = SplitExtended(-1.5L);
    EXPECT_EQ(fields, (ExtendedFields{true, 16383, std::uint64_t{3} << 62}));
    EXPECT_EQ(ComposeExtended(fields), -1.5L);
}

TEST(RoundingSteps, ExponentRangeEdges) {
    EXPECT_EQ(ClassifyReal48Exponent(0), Real48Range::Underflow);
    EXPECT_EQ(ClassifyReal48Exponent(1), Real48Range::Representable);
    EXPECT_EQ(ClassifyReal48Exponent(255), Real48Range::Representable);
    EXPECT_EQ(ClassifyReal48Exponent(256), Real48Range::Overflow);
}

} // namespace
} // namespace invermat
