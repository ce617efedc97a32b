// SPDX-License-Identifier: GPL-3.0-or-later
// The fused routine of the software path against the extended expressions evaluated one
// operation at a time in the software type, which holds on every target.
#include "extended/standard_library.h"
#include "snowflake/koch_geometry.h"
#include "snowflake/koch_segment_software.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace nivex {
namespace {

using x87::software::Extended;
using namespace koch_software;

constexpr double Cos30 = 0x1.bb67ae8584caap-1;

Extended ToExtended(const Wide& x) {
    const auto sign = static_cast<std::uint16_t>(x.negative ? 0x8000 : 0);
    if (x.m == 0) {
        return Extended::FromBits(sign, 0);
    }
    return Extended::FromBits(
        static_cast<std::uint16_t>(sign | (x.exponent + 63 + x87::software::detail::Bias)), x.m);
}

// Bit for bit, a zero's sign included.
void ExpectSame(const Wide& fused, const Extended& stepped) {
    const Extended got = ToExtended(fused);
    EXPECT_EQ(got.SignAndExponent(), stepped.SignAndExponent());
    EXPECT_EQ(got.Significand(), stepped.Significand());
}

std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

class Operands {
public:
    // A normalised significand, at times with long runs of ones or zeros, where carries and
    // ties hide.
    std::uint64_t Significand() {
        switch (random_() % 4) {
        case 0:
            return IntegerBit | (~std::uint64_t{0} >> (random_() % 64));
        case 1:
            return IntegerBit | (std::uint64_t{1} << (random_() % 63));
        default:
            return IntegerBit | random_();
        }
    }
    Wide Value(int exponentSpread) {
        const int exponent =
            static_cast<int>(random_() % (2 * exponentSpread + 1)) - exponentSpread;
        return {Significand(), exponent - 63, (random_() & 1) != 0};
    }
    // The second term of a sum: a tie or a near tie at the rounding place, a cancellation, or
    // any magnitude below or above.
    Wide Partner(const Wide& x) {
        const int d = static_cast<int>(random_() % 140);
        Wide y{Significand(), x.exponent - d, (random_() & 1) != 0};
        switch (random_() % 5) {
        case 0:
            if (d > 0 && d < 64) { // the bits shifted out are exactly one half
                y.m = IntegerBit | (y.m >> d << d) | (std::uint64_t{1} << (d - 1));
            }
            break;
        case 1: // close to x, of either sign
            y = {x.m ^ ((random_() >> 1) >> (random_() % 64)), x.exponent, !x.negative};
            y.m |= IntegerBit;
            break;
        case 2:
            y.exponent = x.exponent + static_cast<int>(random_() % 70);
            break;
        default:
            break;
        }
        return y;
    }
    double Double(int exponentSpread) {
        const int exponent =
            static_cast<int>(random_() % (2 * exponentSpread + 1)) - exponentSpread;
        const double magnitude =
            std::ldexp(static_cast<double>(Significand() >> 11), exponent - 52);
        return (random_() & 1) != 0 ? -magnitude : magnitude;
    }
    std::uint64_t Next() { return random_(); }

private:
    std::mt19937_64 random_{20261221};
};

TEST(KochSoftwareOperations, RoundAsTheExtendedOperations) {
    Operands operands;
    for (int i = 0; i < 200000; ++i) {
        const Wide x = operands.Value(2000);
        const Wide y = operands.Partner(x);
        ExpectSame(Sum(x, y), ToExtended(x) + ToExtended(y));
        ExpectSame(Difference(x, y), ToExtended(x) - ToExtended(y));
        ExpectSame(Product(x, y), ToExtended(x) * ToExtended(y));
        ExpectSame(ThirdOf(x), ToExtended(x) / Extended(3.0));
        EXPECT_EQ(Bits(ToDouble(x)), Bits(ToExtended(x).ToDouble()));
        if (::testing::Test::HasFailure()) {
            FAIL() << "x " << ToExtended(x).SignAndExponent() << ' ' << x.m << ", y "
                   << ToExtended(y).SignAndExponent() << ' ' << y.m;
        }
    }
}

TEST(KochSoftwareOperations, KeepTheSignsOfZeros) {
    const Wide zero{};
    const Wide negativeZero{0, ZeroExponent, true};
    const Wide one{IntegerBit, -63, false};
    for (const Wide& x : {zero, negativeZero, one}) {
        for (const Wide& y : {zero, negativeZero, one}) {
            ExpectSame(Sum(x, y), ToExtended(x) + ToExtended(y));
            ExpectSame(Difference(x, y), ToExtended(x) - ToExtended(y));
            ExpectSame(Product(x, y), ToExtended(x) * ToExtended(y));
        }
        ExpectSame(ThirdOf(x), ToExtended(x) / Extended(3.0));
        EXPECT_EQ(Bits(ToDouble(x)), Bits(ToExtended(x).ToDouble()));
    }
}

// Stores that leave double's normal range, to subnormals, zero or infinity.
TEST(KochSoftwareOperations, StoreOutOfRangeAsTheExtendedType) {
    Operands operands;
    for (const int exponent : {-1022, -1030, -1074, -1075, -1076, -1200, 1023, 1024, 1100}) {
        for (int i = 0; i < 200; ++i) {
            const Wide x{operands.Significand(), exponent - 63, (i & 1) != 0};
            EXPECT_EQ(Bits(ToDouble(x)), Bits(ToExtended(x).ToDouble())) << exponent;
        }
    }
}

void ExpectSegmentAsStepByStep(Point a, Point b, double cos30, double sin30) {
    Point expected[3];
    DivideSegmentStepByStep<Extended>(a, b, cos30, sin30, expected[0], expected[1], expected[2]);
    SegmentPoints got{};
    ASSERT_TRUE(TryDivideSegment(a.X, a.Y, b.X, b.Y, cos30, sin30, got));
    const double gotCoordinates[] = {got.x1, got.y1, got.x2, got.y2, got.x3, got.y3};
    for (int k = 0; k < 6; ++k) {
        const Point& p = expected[k / 2];
        EXPECT_EQ(Bits(gotCoordinates[k]), Bits(k % 2 == 0 ? p.X : p.Y))
            << "coordinate " << k << " of (" << a.X << ", " << a.Y << ") to (" << b.X << ", " << b.Y
            << "), cos " << cos30 << ", sin " << sin30;
    }
    double third = 0;
    ASSERT_TRUE(TryThirdOf(a.X, b.X, third));
    EXPECT_EQ(Bits(third), Bits(ThirdOfStepByStep<Extended>(a.X, b.X)));
}

// Segments as the snowflake makes them, short ones on a screen-sized figure, and any doubles.
TEST(KochSoftwareSegment, GivesTheStepByStepCoordinates) {
    Operands operands;
    for (int i = 0; i < 100000; ++i) {
        const Point a{std::abs(operands.Double(10)), std::abs(operands.Double(10))};
        const double length = std::ldexp(1.0, -static_cast<int>(operands.Next() % 40));
        const double angle = static_cast<double>(operands.Next() % 6) * (std::numbers::pi / 3);
        const Point b{a.X + length * std::cos(angle), a.Y + length * std::sin(angle)};
        ExpectSegmentAsStepByStep(a, b, Cos30, 0.5);
        ExpectSegmentAsStepByStep({operands.Double(1000), operands.Double(1000)},
                                  {operands.Double(1000), operands.Double(1000)},
                                  operands.Double(4), operands.Double(4));
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

TEST(KochSoftwareSegment, TakesZerosSignsAndTheRangesEnds) {
    const double values[] = {0.0,           -0.0,    1.0,
                             -1.0,          505.0,   0x1p-1074,
                             -0x1p-1022,    0x1p-60, 1e300,
                             -1e300,        1.5e308, 0x1.fffffffffffffp1023,
                             1.0 + 0x1p-52, 3.0,     0x1.5555555555555p-2};
    for (const double ax : values) {
        for (const double ay : values) {
            for (const double bx : values) {
                ExpectSegmentAsStepByStep({ax, ay}, {bx, ay}, Cos30, 0.5); // horizontal
                ExpectSegmentAsStepByStep({ax, ay}, {bx, -ay}, Cos30, 0.5);
                ExpectSegmentAsStepByStep({ax, ay}, {ay, bx}, 0.75, 0x1p-1070);
            }
        }
    }
}

TEST(KochSoftwareSegment, LeavesInfinitiesAndNaNsToTheGeneralArithmetic) {
    SegmentPoints points{};
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(TryDivideSegment(inf, 0, 1, 1, Cos30, 0.5, points));
    EXPECT_FALSE(TryDivideSegment(0, 0, 1, nan, Cos30, 0.5, points));
    EXPECT_FALSE(TryDivideSegment(0, 0, 1, 1, Cos30, -inf, points));
    double third = 0;
    EXPECT_FALSE(TryThirdOf(nan, 1.0, third));
    // The general path, as the model calls it, still gives the extended results.
    Point p[3];
    DivideSegment(Point{inf, 0}, Point{1, 1}, Cos30, 0.5, p[0], p[1], p[2]);
    Point q[3];
    DivideSegmentStepByStep<x87::Extended>(Point{inf, 0}, Point{1, 1}, Cos30, 0.5, q[0], q[1],
                                           q[2]);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Bits(p[k].X), Bits(q[k].X));
        EXPECT_EQ(Bits(p[k].Y), Bits(q[k].Y));
    }
}

} // namespace
} // namespace nivex
