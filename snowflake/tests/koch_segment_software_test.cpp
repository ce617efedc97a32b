// SPDX-License-Identifier: GPL-3.0-or-later
// The fused routine of the software path against the extended expressions evaluated one
// operation at a time in the software type, which holds on every target.
#include "extended/standard_library.h"
#include "snowflake/koch_geometry.h"
#include "snowflake/koch_segment_software.h"
#include "snowflake/snowflake.h"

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

std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

class Operands {
public:
    // A significand with, at times, long runs of ones or zeros, where carries and ties hide.
    std::uint64_t Fraction() {
        switch (random_() % 4) {
        case 0:
            return (~std::uint64_t{0} >> (random_() % 64)) & Mask;
        case 1:
            return (std::uint64_t{1} << (random_() % 52)) & Mask;
        default:
            return random_() & Mask;
        }
    }
    double Double(int exponentSpread) {
        const int exponent =
            static_cast<int>(random_() % (2 * exponentSpread + 1)) - exponentSpread;
        const double magnitude = std::ldexp(1.0 + std::ldexp(static_cast<double>(Fraction()), -52), exponent);
        return (random_() & 1) != 0 ? -magnitude : magnitude;
    }
    // Beside x: from a few of its last places away to 2^-7 of its binade.
    double Near(double x) {
        const int exponent = std::ilogb(x);
        const double step = std::ldexp(static_cast<double>(static_cast<std::int64_t>(random_() % 2001) - 1000),
                                       exponent - 17 - static_cast<int>(random_() % 46));
        return x + step;
    }
    std::uint64_t Next() { return random_(); }

private:
    static constexpr std::uint64_t Mask = (std::uint64_t{1} << 52) - 1;
    std::mt19937_64 random_{20261221};
};

// Whether the fused routine took the segment; either way the model's results are checked.
bool ExpectSegmentAsStepByStep(Point a, Point b, double cos30, double sin30) {
    Point expected[3];
    DivideSegmentStepByStep<Extended>(a, b, cos30, sin30, expected[0], expected[1], expected[2]);
    SegmentPoints got{};
    const bool fused = TryDivideSegment(a.X, a.Y, b.X, b.Y, cos30, sin30, got);
    Point model[3];
    DivideSegment(a, b, cos30, sin30, model[0], model[1], model[2]);
    const double gotCoordinates[] = {got.x1, got.y1, got.x2, got.y2, got.x3, got.y3};
    for (int k = 0; k < 6; ++k) {
        const Point& p = expected[k / 2];
        const double want = k % 2 == 0 ? p.X : p.Y;
        if (fused) {
            EXPECT_EQ(Bits(gotCoordinates[k]), Bits(want))
                << "coordinate " << k << " of (" << a.X << ", " << a.Y << ") to (" << b.X << ", "
                << b.Y << "), cos " << cos30 << ", sin " << sin30;
        }
        EXPECT_EQ(Bits(k % 2 == 0 ? model[k / 2].X : model[k / 2].Y), Bits(want));
    }
    return fused;
}

// Segments as the snowflake makes them, on figures of any size and anywhere in the plane's
// positive quarter: in the directions of the outline, of lengths down to 2^-40 of the figure.
TEST(KochSoftwareSegment, GivesTheStepByStepCoordinatesOfTheOutlinesSegments) {
    Operands operands;
    int fused = 0;
    constexpr int Cases = 200000;
    for (int i = 0; i < Cases; ++i) {
        const Point a{std::abs(operands.Double(12)), std::abs(operands.Double(12))};
        const double length =
            std::ldexp(std::min(a.X, a.Y), -7 - static_cast<int>(operands.Next() % 40));
        const double angle = static_cast<double>(operands.Next() % 6) * (std::numbers::pi / 3);
        const Point b{a.X + length * std::cos(angle), a.Y + length * std::sin(angle)};
        fused += ExpectSegmentAsStepByStep(a, b, Cos30, 0.5);
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    // The refused cross a binade, as these operands, often at a binade's edge, do more often
    // than an outline's segments.
    EXPECT_GT(fused, Cases * 2 / 3);
}

// Ends with significands full of carries and ties, a few places apart or far; and any cosine,
// any sine, and doubles of any size and sign, which the general arithmetic takes.
TEST(KochSoftwareSegment, GivesTheStepByStepCoordinatesOfAnySegment) {
    Operands operands;
    int fused = 0;
    int fusedWithAnyAngle = 0;
    constexpr int Cases = 200000;
    for (int i = 0; i < Cases; ++i) {
        // x and y of one size, as in a figure: each one's cross product lands in the other's
        // frame.
        const double x = std::abs(operands.Double(1000));
        const Point a{x, std::ldexp(std::abs(operands.Double(0)),
                                    std::ilogb(x) + static_cast<int>(operands.Next() % 21) - 10)};
        const Point b{operands.Near(a.X), operands.Near(a.Y)};
        const double cos30 = std::abs(operands.Double(1));
        fused += ExpectSegmentAsStepByStep(a, b, Cos30, 0.5);
        fusedWithAnyAngle += ExpectSegmentAsStepByStep(a, b, cos30, 0.5);
        fusedWithAnyAngle += ExpectSegmentAsStepByStep(a, b, -cos30, operands.Double(1));
        ExpectSegmentAsStepByStep({operands.Double(1000), operands.Double(1000)},
                                  {operands.Double(1000), operands.Double(1000)},
                                  operands.Double(4), operands.Double(4));
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    EXPECT_GT(fused, Cases / 2);
    EXPECT_GT(fusedWithAnyAngle, Cases / 2) << fusedWithAnyAngle;
}

// Every segment of real outlines, from the triangle of sizes small and large.
TEST(KochSoftwareSegment, GivesTheStepByStepCoordinatesOfWholeOutlines) {
    for (const std::uint16_t size : {2, 3, 7, 404, 505, 1000, 65535}) {
        Snowflake model;
        model.BuildTriangle(size);
        while (model.Generation() < 7) {
            model.NextGeneration();
        }
        int fused = 0;
        int segments = 0;
        for (const TVertex* v = model.FirstVertex(); v->Next != nullptr; v = v->Next) {
            fused += ExpectSegmentAsStepByStep({v->X, v->Y}, {v->Next->X, v->Next->Y},
                                               model.Cos30(), model.Sin30());
            ++segments;
        }
        if (size >= 404) {
            EXPECT_GT(fused, segments * 9 / 10) << size;
        }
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
                             1.0 + 0x1p-52, 3.0,     0x1.5555555555555p-2,
                             0x1p-961,      0x1.fffffffffffffp-962};
    for (const double ax : values) {
        for (const double ay : values) {
            for (const double bx : values) {
                ExpectSegmentAsStepByStep({ax, ay}, {bx, ay}, Cos30, 0.5); // horizontal
                ExpectSegmentAsStepByStep({ax, ay}, {bx, -ay}, Cos30, 0.5);
                ExpectSegmentAsStepByStep({ax, ay}, {ay, bx}, 0.75, 0x1p-1070);
                ExpectSegmentAsStepByStep({ax, ay}, {std::nextafter(ax, 1e308), std::nextafter(ay, 0.0)},
                                          Cos30, 0.5);
            }
        }
    }
}

// A bump whose tip lies across a binade's edge from the segment, and segments that end on one.
TEST(KochSoftwareSegment, TakesTheBinadesEdges) {
    for (const double edge : {64.0, 128.0, 256.0, 0x1p-900, 0x1p1000}) {
        for (const double offset : {-1e-3, -1e-9, 0.0, 1e-9, 1e-3}) {
            const double a = edge * (1.0 + offset);
            for (int direction = 0; direction < 6; ++direction) {
                const double angle = direction * (std::numbers::pi / 3);
                const double length = edge * 0x1p-12;
                ExpectSegmentAsStepByStep({a, a}, {a + length * std::cos(angle), a + length * std::sin(angle)},
                                          Cos30, 0.5);
                ExpectSegmentAsStepByStep({a, a}, {edge, std::nextafter(edge, 0.0)}, Cos30, 0.5);
            }
        }
    }
}

TEST(KochSoftwareSegment, LeavesInfinitiesAndNaNsToTheGeneralArithmetic) {
    SegmentPoints points{};
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(TryDivideSegment(inf, 1, 1, 1, Cos30, 0.5, points));
    EXPECT_FALSE(TryDivideSegment(1, 1, 1, nan, Cos30, 0.5, points));
    EXPECT_FALSE(TryDivideSegment(1, 1, 1, 1, Cos30, -inf, points));
    EXPECT_FALSE(TryDivideSegment(1, 1, 1, 1, nan, 0.5, points));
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
