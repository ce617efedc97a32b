#pragma once

#include "snowflake/extended.h"

#include <cstdint>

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

// A third of the way from `from` to `to`, the difference and quotient in extended.
inline double ThirdOf(double from, double to) {
    return StoreDouble((x87::Extended(to) - x87::Extended(from)) / x87::Extended(3.0));
}

// The three points that the von Koch step puts between a and b; the bump turns left of the
// direction of travel on screen (y down), which is outward for a clockwise outline.
//
// Written straight into the outputs, and every operand read where it is used: the x87 stack
// has eight registers, and holding the inputs in them spills the partial sums instead.
template <typename V>
inline void DivideSegment(const V& a, const V& b, const double& cos30, const double& sin30, V& p1,
                          V& p2, V& p3) {
    using X = x87::Extended;
#if EXTENDED_SOFTWARE
    // The software type converts a double in several steps: once per operand is enough.
    using Operand = const X;
#else
    using Operand = const double&;
#endif
    Operand ax = a.X;
    Operand ay = a.Y;
    Operand c = cos30;
    Operand s = sin30;
    Operand dx = ThirdOf(a.X, b.X);
    Operand dy = ThirdOf(a.Y, b.Y);
    p1.X = StoreDouble(X{ax} + dx);
    p1.Y = StoreDouble(X{ay} + dy);
    p2.X = StoreDouble(X{ax} + dx + X{s} * dx + X{c} * dy);
    p2.Y = StoreDouble(X{ay} + dy - X{c} * dx + X{s} * dy);
    p3.X = StoreDouble(X{2.0} * dx + ax);
    p3.Y = StoreDouble(X{2.0} * dy + ay);
}

} // namespace nivex
