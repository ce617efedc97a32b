// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed-point frame's operations against the software arithmetic, one operation at a time:
// wherever the frame says it held a computation, the bits are the same.
#include "extended/fixed_point.h"
#include "extended/software_extended.h"
#include "extended/standard_library.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace x87::fixed {
namespace {

using X = software::Extended;

std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

double Stored(X x) {
    return x.ToDouble();
}

double ToDouble(Binary64 x) {
    return std::ldexp(static_cast<double>(x.significand), x.exponent);
}

// Doubles whose significands have long runs of ones or zeros, or a single bit, where carries and
// ties hide.
class Doubles {
public:
    std::uint64_t Fraction() {
        switch (random_() % 5) {
        case 0:
            return (~std::uint64_t{0} >> (random_() % 64)) & Mask;
        case 1:
            return (std::uint64_t{1} << (random_() % 52)) & Mask;
        case 2:
            return (~std::uint64_t{0} << (random_() % 53)) & Mask;
        default:
            return random_() & Mask;
        }
    }
    // A positive double of the binade 2^exponent.
    double InBinade(int exponent) {
        return std::ldexp(1.0 + std::ldexp(static_cast<double>(Fraction()), -52), exponent);
    }
    double Signed(int exponent) {
        return (random_() & 1) != 0 ? InBinade(exponent) : -InBinade(exponent);
    }
    int Below(int from, int to) { return from + static_cast<int>(random_() % (to - from + 1)); }
    std::uint64_t Next() { return random_(); }

private:
    static constexpr std::uint64_t Mask = (std::uint64_t{1} << 52) - 1;
    std::mt19937_64 random_{20270114};
};

struct PlaceCase {
    wide::Words x;
    std::uint64_t lastPlace;
    wide::Words rounded;
};

class RoundedToPlaceCases : public testing::TestWithParam<PlaceCase> {};

TEST_P(RoundedToPlaceCases, RoundsTwoWordsToNearestEvenInPlace) {
    EXPECT_EQ(RoundedToPlace(GetParam().x, GetParam().lastPlace), GetParam().rounded);
}

constexpr std::uint64_t Max = ~std::uint64_t{0};
constexpr std::uint64_t Bit59 = std::uint64_t{1} << 59;
constexpr std::uint64_t Bit60 = std::uint64_t{1} << 60;

INSTANTIATE_TEST_SUITE_P(
    Table, RoundedToPlaceCases,
    testing::Values(
        // At a result's last place, bit 60: ties to even, either side of the half.
        PlaceCase{{5, Bit59}, Bit60, {5, 0}}, PlaceCase{{5, 3 * Bit59}, Bit60, {5, 2 * Bit60}},
        PlaceCase{{5, 3 * Bit59 - 1}, Bit60, {5, Bit60}},
        PlaceCase{{5, Bit60 + 1}, Bit60, {5, Bit60}}, PlaceCase{{5, Bit59 + 1}, Bit60, {5, Bit60}},
        // The carry into the high word.
        PlaceCase{{5, Max - Bit59 + 1}, Bit60, {6, 0}}, PlaceCase{{5, Max}, Bit60, {6, 0}},
        // A product's, bit 59, negative in two's complement: -1.5 places to -2, -0.5 to zero.
        PlaceCase{{Max, 0 - 3 * (Bit59 >> 1)}, Bit59, {Max, 0 - 2 * Bit59}},
        PlaceCase{{Max, 0 - (Bit60 >> 1)}, Bit60, {0, 0}},
        PlaceCase{{Max, 0 - 5 * (Bit59 >> 1)}, Bit59, {Max, 0 - 2 * Bit59}}));

// A term of any double: its product by one, which the rounding leaves as it is.
Fixed Term(Frame& frame, double x) {
    return frame.Product(frame.Factor(x), frame.Factor(1.0));
}

// Runs the cases, each of which says whether the frame held it, until one fails. Most must be
// held: the test holds the frame to the arithmetic, not only its refusals.
template <typename Case> void ExpectMostHeld(int cases, Case each) {
    int held = 0;
    for (int i = 0; i < cases && !testing::Test::HasFailure(); ++i) {
        held += each();
    }
    EXPECT_GT(held, cases / 2);
}

// Sums of a double of the binade and terms of every size and sign around its last places, rounded
// to 64 bits and stored, as one step and as two.
TEST(FixedPointFrame, SumsRoundAsTheExtendedOperations) {
    Doubles doubles;
    ExpectMostHeld(200000, [&] {
        const int exponent = doubles.Below(-960, 1000);
        const double a = doubles.InBinade(exponent);
        // Down to 2^-60 of the binade, where a product's last place at 64 bits reaches the unit.
        const double d = doubles.Signed(exponent - doubles.Below(1, 60));
        const double e = doubles.Signed(exponent - doubles.Below(1, 60));
        Frame frame(a);
        const Fixed sum = frame.Place(a) + Term(frame, d);
        const double once = frame.StoredRounded(sum);
        const Fixed rounded = frame.Rounded(sum);
        const double inTwo = frame.Stored(rounded);
        const double chained = frame.StoredRounded(rounded + Term(frame, e));
        if (!frame.Held()) {
            return false;
        }
        EXPECT_EQ(Bits(once), Bits(Stored(X(a) + X(d)))) << a << " + " << d;
        EXPECT_EQ(Bits(inTwo), Bits(once));
        EXPECT_EQ(Bits(chained), Bits(Stored(X(a) + X(d) + X(e)))) << a << " + " << d << " + " << e;
        return true;
    });
}

// Terms whose last bits put the exact sum on a half of the 64-bit place or of the double's, or
// a quarter of the 64-bit place beside one: ties to even at either rounding, and the double
// roundings that differ from one. 2^-13 of the binade above them keeps each term a double.
TEST(FixedPointFrame, SumsRoundTiesAsTheExtendedOperations) {
    Doubles doubles;
    int held = 0;
    int all = 0;
    for (int i = 0; i < 4000; ++i) {
        const int exponent = doubles.Below(-100, 100);
        const double a = doubles.InBinade(exponent);
        for (const int place : {53, 64}) {
            for (const int odd : {1, 3, 5}) {
                for (const double beside : {0.0, 1.0, -1.0}) {
                    const double d = std::ldexp(1.0, exponent - 13) +
                                     std::ldexp(odd, exponent - place) +
                                     beside * std::ldexp(1.0, exponent - 65);
                    for (const double term : {d, -d}) {
                        Frame frame(a);
                        const double got = frame.StoredRounded(frame.Place(a) + Term(frame, term));
                        ++all;
                        if (frame.Held()) {
                            ++held;
                            ASSERT_EQ(Bits(got), Bits(Stored(X(a) + X(term))))
                                << a << " + " << term;
                        }
                    }
                }
            }
        }
    }
    // Refused: an a at the foot of the binade, which the negative terms leave.
    EXPECT_GT(held, all / 2);
}

TEST(FixedPointFrame, ProductsRoundAsTheExtendedOperations) {
    Doubles doubles;
    ExpectMostHeld(200000, [&] {
        const int exponent = doubles.Below(-900, 1000);
        const double a = doubles.InBinade(exponent);
        const int factorExponent = doubles.Below(-3, 3);
        const double c = doubles.Signed(factorExponent);
        const double d = doubles.Signed(exponent - factorExponent - doubles.Below(1, 70));
        Frame frame(a);
        const double got =
            frame.StoredRounded(frame.Place(a) + frame.Product(frame.Factor(c), frame.Factor(d)));
        const double subtracted =
            frame.StoredRounded(frame.Place(a) - frame.Product(frame.Factor(c), frame.Factor(d)));
        if (!frame.Held()) {
            return false;
        }
        EXPECT_EQ(Bits(got), Bits(Stored(X(a) + X(c) * X(d)))) << a << " + " << c << " * " << d;
        EXPECT_EQ(Bits(subtracted), Bits(Stored(X(a) - X(c) * X(d))))
            << a << " - " << c << " * " << d;
        return true;
    });
}

// Either factor may be a third carried to 2^53, of either sign; the order does not matter.
TEST(FixedPointFrame, ProductsTakeSignificandsOfTwoTo53InEitherOrder) {
    constexpr std::int64_t Carried = std::int64_t{1} << 53;
    const Binary64 factors[] = {{Carried, -60},
                                {-Carried, -61},
                                {(Carried >> 1) + 12345, -58},
                                {-((Carried >> 1) | 1), -59}};
    for (const Binary64 a : factors) {
        for (const Binary64 b : factors) {
            Frame frame(1.5);
            const Fixed ab = frame.Product(a, b);
            const Fixed ba = frame.Product(b, a);
            const double got = frame.StoredRounded(frame.Place(1.5) + ab);
            ASSERT_TRUE(frame.Held());
            EXPECT_EQ(ab.high, ba.high);
            EXPECT_EQ(ab.low, ba.low);
            EXPECT_EQ(Bits(got), Bits(Stored(X(1.5) + X(ToDouble(a)) * X(ToDouble(b)))));
        }
    }
}

// The third of a difference of two doubles of the binade, as a double and as the terms of the
// step: itself, its half and its double.
TEST(FixedPointFrame, ThirdsRoundAsTheExtendedOperations) {
    Doubles doubles;
    ExpectMostHeld(200000, [&] {
        const int exponent = doubles.Below(-960, 1000);
        const double a = doubles.InBinade(exponent);
        // From far below the last place of a third to one of half the binade.
        const double b = (doubles.Next() & 3) == 0
                             ? doubles.InBinade(exponent)
                             : std::nextafter(a, (doubles.Next() & 1) != 0 ? 0.0 : 1e308) +
                                   std::ldexp(static_cast<double>(doubles.Next() % 1024) - 512,
                                              exponent - doubles.Below(7, 52));
        Frame frame(a);
        const auto third = frame.StoredThird(frame.Place(b) - frame.Place(a));
        const double dx = Stored((X(b) - X(a)) / X(3.0));
        const double plus = frame.StoredRounded(frame.Place(a) + third.placed);
        const double plusHalf =
            frame.StoredRounded(frame.Rounded(frame.Place(a) + third.placed) + third.half);
        const double plusTwice = frame.StoredRounded(third.twice + frame.Place(a));
        if (!frame.Held()) {
            return false;
        }
        EXPECT_EQ(Bits(ToDouble(third.value)), Bits(dx)) << b << " - " << a;
        EXPECT_EQ(Bits(plus), Bits(Stored(X(a) + X(dx))));
        EXPECT_EQ(Bits(plusHalf), Bits(Stored(X(a) + X(dx) + X(0.5) * X(dx))));
        EXPECT_EQ(Bits(plusTwice), Bits(Stored(X(2.0) * X(dx) + X(a))));
        return true;
    });
}

// Values the frame cannot hold are refused, never computed wrongly.
struct Refusal {
    const char* what;
    double anchor;
    double other;
};

class FixedPointRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(FixedPointRefusal, IsRecorded) {
    const Refusal& r = GetParam();
    Frame frame(r.anchor);
    frame.StoredRounded(frame.Place(r.anchor) + Term(frame, 0x1p-60 * r.anchor));
    frame.Place(r.other);
    EXPECT_FALSE(frame.Held());
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Anchors, FixedPointRefusal,
    testing::Values(Refusal{"zero", 0.0, 0.0}, Refusal{"negative zero", -0.0, -0.0},
                    Refusal{"negative", -1.5, -1.5}, Refusal{"subnormal", 0x1p-1070, 0x1p-1070},
                    Refusal{"below the lowest binade", 0x1.8p-962, 0x1.8p-962},
                    Refusal{"infinity", Infinity, Infinity},
                    Refusal{"NaN", std::numeric_limits<double>::quiet_NaN(), 1.0},
                    Refusal{"another binade above", 1.5, 2.0},
                    Refusal{"another binade below", 1.5, 0x1.fffffffffffffp-1},
                    Refusal{"another sign", 1.5, -1.5}, Refusal{"zero beside", 1.5, 0.0}));

TEST(FixedPointFrame, RefusesResultsOutsideTheBinade) {
    for (const double d : {0.5, -0.5, 1.0, -1.0, 0x1p-70, -0x1p-70}) {
        Frame frame(1.5);
        frame.StoredRounded(frame.Place(1.5) + Term(frame, d));
        if (std::abs(d) < 0x1p-60) {
            // Too fine for the frame's units, which lie 123 places below the binade.
            EXPECT_FALSE(frame.Held()) << d;
        } else {
            EXPECT_EQ(frame.Held(), 1.5 + d >= 1.0 && 1.5 + d < 2.0) << d;
        }
    }
    // 2 - 2^-64, a tie at 64 bits, rounds to the even 2, in the next binade.
    Frame frame(1.5);
    frame.StoredRounded(frame.Place(0x1.fffffffffffffp0) + Term(frame, 0x1.ffep-53));
    EXPECT_FALSE(frame.Held());
    // 2 - 2^-63 has 64 bits: it stays, and only the store rounds it up to 2.
    Frame below(1.5);
    EXPECT_EQ(below.StoredRounded(below.Place(0x1.fffffffffffffp0) + Term(below, 0x1.ffcp-53)),
              2.0);
    EXPECT_TRUE(below.Held());
    // Results below the binade after a cancellation.
    Frame cancelled(1.5);
    cancelled.Stored(cancelled.Rounded(cancelled.Place(1.5) - Term(cancelled, 1.25)));
    EXPECT_FALSE(cancelled.Held());
}

TEST(FixedPointFrame, RefusesProductsOutsideTheFrame) {
    for (const double c : {0x1p70, 0x1p-70, 4.0}) {
        Frame frame(1.5);
        frame.StoredRounded(frame.Place(1.5) +
                            frame.Product(frame.Factor(c), frame.Factor(0x1.8p-5)));
        EXPECT_EQ(frame.Held(), c == 4.0) << c;
    }
    // A factor that is not normal.
    for (const double c : {0.0, 0x1p-1070, Infinity}) {
        Frame frame(1.5);
        frame.Factor(c);
        EXPECT_FALSE(frame.Held()) << c;
    }
    // A zero product takes any exponents.
    Frame frame(1.5);
    const Binary64 zero{};
    EXPECT_EQ(
        frame.Stored(frame.Rounded(frame.Place(1.5) + frame.Product(frame.Factor(0x1p70), zero))),
        1.5);
    EXPECT_TRUE(frame.Held());
}

TEST(FixedPointFrame, RefusesThirdsOfLongDifferences) {
    // 2^-6 of the binade's leading place is the longest difference the third takes.
    Frame shorter(1.0);
    shorter.StoredThird(shorter.Place(1.0 + 0x1p-7) - shorter.Place(1.0));
    EXPECT_TRUE(shorter.Held());
    Frame longer(1.0);
    longer.StoredThird(longer.Place(1.5) - longer.Place(1.0));
    EXPECT_FALSE(longer.Held());
    // The lowest binade, whose smallest third is still normal.
    Frame lowest(0x1p-961);
    const auto tiny =
        lowest.StoredThird(lowest.Place(std::nextafter(0x1p-961, 1.0)) - lowest.Place(0x1p-961));
    EXPECT_TRUE(lowest.Held());
    EXPECT_EQ(Bits(ToDouble(tiny.value)),
              Bits(Stored((X(std::nextafter(0x1p-961, 1.0)) - X(0x1p-961)) / X(3.0))));
    // A zero difference gives a zero third.
    Frame same(1.25);
    const auto third = same.StoredThird(same.Place(1.25) - same.Place(1.25));
    EXPECT_EQ(third.value.significand, 0);
    EXPECT_EQ(same.Stored(same.Rounded(same.Place(1.25) + third.placed + third.half + third.twice)),
              1.25);
    EXPECT_TRUE(same.Held());
}

} // namespace
} // namespace x87::fixed
