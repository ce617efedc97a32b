// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/software_extended.h"
#include "extended/software_rounding.h"

#include <bit>
#include <gtest/gtest.h>

namespace x87::software::detail {
namespace {

// Checks the integer shifting, rounding, packing and square root helpers of the software extended
// arithmetic against results worked out by hand. Most groups pair a plain struct, one row of
// inputs with the expected output, with a parameterised test that passes the row to one helper and
// compares; the small remaining ones assert directly. The rows sit at the edges: exact ties,
// values one bit to either side, counts as wide as the word or wider, and carries out of the top.
// The tests share only constants, so they can run in any order.
constexpr std::uint64_t Max = ~0ULL;

// The lowest bit of shifted is sticky: it is set when the shift itself puts a one there or when
// any one bit was dropped, so a later rounding can still tell an exact result from an inexact one.
struct Jam64Case {
    std::uint64_t value;
    std::uint32_t count;
    std::uint64_t shifted;
};

class ShiftRightJam64 : public testing::TestWithParam<Jam64Case> {};

TEST_P(ShiftRightJam64, KeepsWhetherBitsWereLost) {
    EXPECT_EQ(ShiftRightJam(GetParam().value, GetParam().count), GetParam().shifted);
}

// 0x28 shifted by 4 is 2 with 8 lost, so the low bit is set and gives 3; 0x18 gives 1, whose low
// bit is already set. Counts of 64 and above need handling of their own, since the language leaves
// such a shift of a 64-bit word undefined: a nonzero value becomes 1 and zero stays 0.
INSTANTIATE_TEST_SUITE_P(Table, ShiftRightJam64,
                         testing::Values(Jam64Case{0x10, 0, 0x10}, Jam64Case{0x10, 4, 0x1},
                                         Jam64Case{0x18, 4, 0x1}, Jam64Case{0x28, 4, 0x3},
                                         Jam64Case{Max, 63, 1}, Jam64Case{Max, 64, 1},
                                         Jam64Case{1, 1000, 1}, Jam64Case{0, 1000, 0}));

struct Jam128Case {
    wide::Words value;
    std::uint32_t count;
    wide::Words shifted;
};

class ShiftRightJam128 : public testing::TestWithParam<Jam128Case> {};

TEST_P(ShiftRightJam128, KeepsWhetherBitsWereLost) {
    EXPECT_EQ(ShiftRightJam(GetParam().value, GetParam().count), GetParam().shifted);
}

// The words are high, then low. From a count of 64 on, the high word lands in the low one: {16, 0}
// by 67 is 16 >> 3 = 2. In {8, 1} by 67 the lost low word must still count, though here the bit it
// would set is already one.
INSTANTIATE_TEST_SUITE_P(
    Table, ShiftRightJam128,
    testing::Values(Jam128Case{{1, 0}, 0, {1, 0}}, Jam128Case{{1, 0}, 1, {0, 1ULL << 63}},
                    Jam128Case{{1, 1}, 1, {0, (1ULL << 63) | 1}},
                    Jam128Case{{Max, 2}, 64, {0, Max}}, Jam128Case{{8, 1}, 67, {0, 1}},
                    Jam128Case{{8, 0}, 67, {0, 1}}, Jam128Case{{16, 0}, 67, {0, 2}},
                    Jam128Case{{0, 1}, 127, {0, 1}}, Jam128Case{{1ULL << 63, 0}, 127, {0, 1}},
                    Jam128Case{{0, 1}, 128, {0, 1}}, Jam128Case{{0, 0}, 500, {0, 0}}));

// The pair reads as an integer and a fraction, the extra word's top bit being worth one half.
TEST(ShiftRightJamExtra, MovesTheLostBitsIntoTheExtraWord) {
    EXPECT_EQ(ShiftRightJamExtra(0xABCD, 0), (wide::Words{0xABCD, 0}));
    EXPECT_EQ(ShiftRightJamExtra(0xABCD, 4), (wide::Words{0xABC, 0xD000'0000'0000'0000}));
    EXPECT_EQ(ShiftRightJamExtra(0xABCD, 64), (wide::Words{0, 0xABCD}));
    // The last 4 of the 68 places push 0xD out of the extra word as well; 0xABC with its low bit
    // set for that loss is 0xABD.
    EXPECT_EQ(ShiftRightJamExtra(0xABCD, 68), (wide::Words{0, 0xABD}));
    EXPECT_EQ(ShiftRightJamExtra(1, 200), (wide::Words{0, 1}));
}

struct RoundCase {
    std::uint64_t significand, extra;
    bool up;
};

class RoundsUpToNearestEven : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundsUpToNearestEven, DecidesFromTheExtraWord) {
    EXPECT_EQ(RoundsUp(GetParam().significand, GetParam().extra), GetParam().up);
}

// An extra word of exactly HalfUnit is a tie, settled by the significand's low bit: 2 stays and 3
// goes up. One more than the half rounds even 2 up, and one less leaves odd 3 alone.
INSTANTIATE_TEST_SUITE_P(Table, RoundsUpToNearestEven,
                         testing::Values(RoundCase{2, HalfUnit, false},
                                         RoundCase{3, HalfUnit, true},
                                         RoundCase{2, HalfUnit + 1, true},
                                         RoundCase{3, HalfUnit - 1, false}, RoundCase{3, Max, true},
                                         RoundCase{2, 0, false}));

struct ShiftCase {
    std::uint64_t bits;
    std::uint32_t count;
    std::uint64_t rounded;
};

class RoundShiftRightToNearestEven : public testing::TestWithParam<ShiftCase> {};

TEST_P(RoundShiftRightToNearestEven, KeepsTheTopBitsRounded) {
    EXPECT_EQ(RoundShiftRight(GetParam().bits, GetParam().count), GetParam().rounded);
}

// With a count of 11 one unit is 0x800 and the half is 0x400, so 0xC00 is 1.5 and goes to 2, while
// 0xBFF lies just below and goes to 1. Max carries to 1 << 53, one bit wider than the 53 kept,
// which a caller has to allow for.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundShiftRightToNearestEven,
    testing::Values(
        // 64 bits to a double's 53: ties to even, either side of the half, and the carry.
        ShiftCase{0x400, 11, 0}, ShiftCase{0xC00, 11, 2}, ShiftCase{0x401, 11, 1},
        ShiftCase{0x3FF, 11, 0}, ShiftCase{0xBFF, 11, 1}, ShiftCase{0x800, 11, 1},
        ShiftCase{0x8000'0000'0000'0400, 11, 1ULL << 52},
        ShiftCase{0x8000'0000'0000'0C00, 11, (1ULL << 52) + 2}, ShiftCase{Max, 11, 1ULL << 53},
        // The smallest and the largest counts.
        ShiftCase{1, 1, 0}, ShiftCase{2, 1, 1}, ShiftCase{3, 1, 2}, ShiftCase{Max, 1, 1ULL << 63},
        ShiftCase{1ULL << 62, 63, 0}, ShiftCase{1ULL << 63, 63, 1}, ShiftCase{3ULL << 62, 63, 2},
        ShiftCase{(1ULL << 62) + 1, 63, 1}));

// lastPlace is a single set bit, the weight of the lowest bit that survives the rounding.
struct IncrementCase {
    std::uint64_t lastPlace, word, rounded;
};

class RoundingIncrementInPlace : public testing::TestWithParam<IncrementCase> {};

// Added, it carries where RoundsUp rounds up; the bits below the place then go.
TEST_P(RoundingIncrementInPlace, RoundsAsRoundsUpDoes) {
    const IncrementCase& c = GetParam();
    // The increment depends on whether the last place is odd. At place 0x10 an even word gets 7:
    // 0x28 + 7 = 0x2F stays at 0x20, and 0x29 + 7 reaches 0x30. An odd one needs at least 8, so
    // that the tie 0x18 reaches 0x20.
    const std::uint64_t sum = c.word + RoundingIncrement(c.lastPlace, (c.word & c.lastPlace) != 0);
    // Subtracting a power of two from zero gives a mask of that bit and all above it.
    EXPECT_EQ(sum & (0 - c.lastPlace), c.rounded);
    // For a word whose rounding does not wrap, the same as shifting it down and back.
    const auto count = static_cast<std::uint32_t>(std::countr_zero(c.lastPlace));
    const std::uint64_t shifted = RoundShiftRight(c.word, count);
    // 0 - 0x08 at place 0x10 is 2^60 - 1/2 places and rounds to 2^60, which no longer fits once
    // shifted back, so that row skips the comparison. A lastPlace of 1 would make this a shift by
    // 64, which is undefined; the rows start at 2.
    if (shifted < (1ULL << (64 - count))) {
        EXPECT_EQ(shifted << count, c.rounded);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundingIncrementInPlace,
    testing::Values(IncrementCase{0x10, 0x18, 0x20}, IncrementCase{0x10, 0x28, 0x20},
                    IncrementCase{0x10, 0x27, 0x20}, IncrementCase{0x10, 0x29, 0x30},
                    IncrementCase{0x10, 0x20, 0x20}, IncrementCase{0x10, 0x1F, 0x20},
                    IncrementCase{0x10, 0x11, 0x10}, IncrementCase{0x10, 0x08, 0x00},
                    IncrementCase{2, 1, 0}, IncrementCase{2, 3, 4}, IncrementCase{2, 5, 4},
                    // Two's complement: -1.5 and -2.5 places go to -2, -0.5 to zero.
                    IncrementCase{0x10, 0 - 0x18ULL, 0 - 0x20ULL},
                    IncrementCase{0x10, 0 - 0x28ULL, 0 - 0x20ULL},
                    IncrementCase{0x10, 0 - 0x08ULL, 0},
                    // The frame's places, bits 59 and 60.
                    IncrementCase{1ULL << 60, 0x0800'0000'0000'0000, 0},
                    IncrementCase{1ULL << 60, 0x1800'0000'0000'0000, 0x2000'0000'0000'0000},
                    IncrementCase{1ULL << 60, 0x17FF'FFFF'FFFF'FFFF, 0x1000'0000'0000'0000},
                    IncrementCase{1ULL << 59, 0x0C00'0000'0000'0000, 0x1000'0000'0000'0000},
                    IncrementCase{1ULL << 59, 0x0400'0000'0000'0001, 0x0800'0000'0000'0000}));

// The exponent is 1 less the shift that brings the top one bit to bit 63: 1 moves by 63 places and
// gives -62.
TEST(NormaliseSubnormal, SetsTheIntegerBitAndLowersTheExponent) {
    EXPECT_EQ(NormaliseSubnormal(1).exponent, -62);
    EXPECT_EQ(NormaliseSubnormal(1).significand, IntegerBit);
    EXPECT_EQ(NormaliseSubnormal(0x4000'0000'0000'0001).exponent, 0);
    EXPECT_EQ(NormaliseSubnormal(0x4000'0000'0000'0001).significand, 0x8000'0000'0000'0002);
}

// The exponent is biased but signed and wider than its field, so rows can lie below zero or beyond
// 0x7FFF. The packed one carries the sign in bit 15: 0x3FFF negated is 0xBFFF.
struct PackCase {
    bool negative;
    std::int32_t exponent;
    std::uint64_t significand, extra;
    std::uint16_t packedExponent;
    std::uint64_t packedSignificand;
};

class RoundPackCases : public testing::TestWithParam<PackCase> {};

TEST_P(RoundPackCases, EncodesTheRoundedResult) {
    const PackCase& c = GetParam();
    const Fields fields = RoundPack(c.negative, c.exponent, c.significand, c.extra);
    EXPECT_EQ(fields.signAndExponent, c.packedExponent);
    EXPECT_EQ(fields.significand, c.packedSignificand);
}

// Exponents below 1 shift the significand right by 1 - exponent. At -63 that is 64 places, leaving
// IntegerBit as exactly one half: it ties to 0, but an extra word of 1 tips it to 1, so the extra
// word must survive the shift.
INSTANTIATE_TEST_SUITE_P(Table, RoundPackCases,
                         testing::Values(
                             // In range: ties to even, and the carry into the next binade.
                             PackCase{false, 0x3FFF, IntegerBit, HalfUnit, 0x3FFF, IntegerBit},
                             PackCase{true, 0x3FFF, IntegerBit | 1, HalfUnit, 0xBFFF,
                                      IntegerBit | 2},
                             PackCase{false, 0x3FFF, Max, HalfUnit, 0x4000, IntegerBit},
                             // Overflow, by rounding and outright.
                             PackCase{false, 0x7FFE, Max, HalfUnit, 0x7FFF, IntegerBit},
                             PackCase{true, 0x9000, IntegerBit, 0, 0xFFFF, IntegerBit},
                             // Denormalised, then rounded at the denormals' precision.
                             PackCase{false, 0, IntegerBit, 0, 0x0000, 0x4000'0000'0000'0000},
                             PackCase{false, 0, IntegerBit | 1, 0, 0x0000, 0x4000'0000'0000'0000},
                             PackCase{false, 0, IntegerBit | 3, 0, 0x0000, 0x4000'0000'0000'0002},
                             PackCase{false, -62, IntegerBit, 0, 0x0000, 1},
                             PackCase{false, -63, IntegerBit, 0, 0x0000, 0},
                             PackCase{false, -63, IntegerBit, 1, 0x0000, 1},
                             PackCase{true, -5000, IntegerBit, Max, 0x8000, 0},
                             // Rounding up out of the denormals gives the smallest normal number.
                             PackCase{false, 0, Max, 0, 0x0001, IntegerBit}));

} // namespace
} // namespace x87::software::detail

namespace x87::software::detail {
namespace {

// Two flags are enough to round the root, because a tie cannot occur: (r + 1/2)^2 = r^2 + r + 1/4
// is never an integer.
struct RootCase {
    wide::Words radicand;
    std::uint64_t root;
    bool aboveHalf, exact;
};

class SquareRootCases : public testing::TestWithParam<RootCase> {};

TEST_P(SquareRootCases, GivesTheFloorAndWhereTheRestLies) {
    const Root root = SquareRoot(GetParam().radicand);
    EXPECT_EQ(root.root, GetParam().root);
    EXPECT_EQ(root.aboveHalf, GetParam().aboveHalf);
    EXPECT_EQ(root.exact, GetParam().exact);
}

// With root r the rest is above the half once it exceeds r: for r = 2^63 a low word of 2^63 is
// still below, and one more is above. Each radicand here is at least 2^126, so each root has its
// top bit set.
INSTANTIATE_TEST_SUITE_P(
    Table, SquareRootCases,
    testing::Values(RootCase{{1ULL << 62, 0}, 1ULL << 63, false, true},
                    RootCase{{1ULL << 62, 1}, 1ULL << 63, false, false},
                    // 2^63 + 1/2 squared is 2^126 + 2^63 + 1/4.
                    RootCase{{1ULL << 62, 1ULL << 63}, 1ULL << 63, false, false},
                    RootCase{{1ULL << 62, (1ULL << 63) + 1}, 1ULL << 63, true, false},
                    // (2^64 - 1)^2, and the largest radicand, whose root's start needs no
                    // division.
                    RootCase{{Max - 1, 1}, Max, false, true},
                    RootCase{{Max, Max}, Max, true, false}));

// The second argument is taken when the condition is true and the third when it is false, for
// unsigned, signed and bool operands alike.
TEST(Select, PicksWithoutRegardToTheType) {
    EXPECT_EQ(Select(true, std::uint64_t{5}, std::uint64_t{7}), 5u);
    EXPECT_EQ(Select(false, std::int32_t{-5}, std::int32_t{7}), 7);
    EXPECT_EQ(Select(true, std::int32_t{-5}, std::int32_t{7}), -5);
    EXPECT_TRUE(Select(false, false, true));
}

} // namespace
} // namespace x87::software::detail
