// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/hot_path.h"
#include "extended/software_extended.h"
#include "snowflake/koch_segment_software.h"
#include "snowflake/roundings.h"

#include <cstdint>
#include <type_traits>

namespace nivex {

struct Point {
    double X;
    double Y;
};

// The triangle fitted into a square of side S, centred for the finished snowflake.
struct TriangleLayout {
    std::uint16_t Side;   // c
    std::uint16_t Left;   // m
    std::uint16_t Height; // h, of the finished snowflake
    std::uint16_t Top;    // t
    Point Corner;         // lower left, also the closing vertex
    Point Apex;
    Point RightCorner;
};

TriangleLayout LayOutTriangle(std::uint16_t S, double cos30, double sin30);

// sqrt(3) in extended, halved, stored as a double.
double StoredCos30();

// The extended expressions of the step, one operation at a time in the extended type X: the
// definition of the results, which the software path computes by a fused routine instead.
template <typename X> inline double ThirdOfStepByStep(double from, double to) {
    return ((X(to) - X(from)) / X(3.0)).ToDouble();
}

// The three points that the von Koch step puts between a and b; the bump turns left of the
// direction of travel on screen (y down), which is outward for a clockwise outline.
//
// Written straight into the outputs, and every operand read where it is used: the x87 stack
// has eight registers, and holding the inputs in them spills the partial sums instead.
template <typename X, typename V>
inline void DivideSegmentStepByStep(const V& a, const V& b, const double& cos30,
                                    const double& sin30, V& p1, V& p2, V& p3) {
    // The software type converts a double in several steps: once per operand is enough.
    using Operand =
        std::conditional_t<std::is_same_v<X, x87::software::Extended>, const X, const double&>;
    Operand ax = a.X;
    Operand ay = a.Y;
    Operand c = cos30;
    Operand s = sin30;
    Operand dx = ThirdOfStepByStep<X>(a.X, b.X);
    Operand dy = ThirdOfStepByStep<X>(a.Y, b.Y);
    p1.X = (X{ax} + dx).ToDouble();
    p1.Y = (X{ay} + dy).ToDouble();
    p2.X = (X{ax} + dx + X{s} * dx + X{c} * dy).ToDouble();
    p2.Y = (X{ay} + dy - X{c} * dx + X{s} * dy).ToDouble();
    p3.X = (X{2.0} * dx + ax).ToDouble();
    p3.Y = (X{2.0} * dy + ay).ToDouble();
}

// A third of the way from `from` to `to`, the difference and quotient in extended.
inline double ThirdOf(double from, double to) {
    return ThirdOfStepByStep<x87::Extended>(from, to);
}

#if EXTENDED_SOFTWARE
// The segments that the fused routine leaves, out of the refinement's loop.
template <typename V>
X87_COLD void DivideSegmentInGeneral(const V& a, const V& b, const double& cos30,
                                     const double& sin30, V& p1, V& p2, V& p3) {
    DivideSegmentStepByStep<x87::Extended>(a, b, cos30, sin30, p1, p2, p3);
}
#endif

// Inline in the refinement's loop, which then unpacks the angle's constants once.
template <typename V>
X87_HOT void DivideSegment(const V& a, const V& b, const double& cos30, const double& sin30, V& p1,
                           V& p2, V& p3) {
#if EXTENDED_SOFTWARE
    koch_software::SegmentPoints points;
    if (koch_software::TryDivideSegment(a.X, a.Y, b.X, b.Y, cos30, sin30, points)) [[likely]] {
        p1.X = points.x1;
        p1.Y = points.y1;
        p2.X = points.x2;
        p2.Y = points.y2;
        p3.X = points.x3;
        p3.Y = points.y3;
        return;
    }
    DivideSegmentInGeneral(a, b, cos30, sin30, p1, p2, p3);
#else
    DivideSegmentStepByStep<x87::Extended>(a, b, cos30, sin30, p1, p2, p3);
#endif
}

} // namespace nivex
