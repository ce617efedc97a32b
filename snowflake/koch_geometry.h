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
    const double dx = ThirdOf(a.X, b.X);
    const double dy = ThirdOf(a.Y, b.Y);
    p1.X = StoreDouble(X{a.X} + dx);
    p1.Y = StoreDouble(X{a.Y} + dy);
    p2.X = StoreDouble(X{a.X} + dx + X{sin30} * dx + X{cos30} * dy);
    p2.Y = StoreDouble(X{a.Y} + dy - X{cos30} * dx + X{sin30} * dy);
    p3.X = StoreDouble(X{2.0} * dx + a.X);
    p3.Y = StoreDouble(X{2.0} * dy + a.Y);
}

} // namespace nivex
