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

// A third of the way from `from` to `to`, the difference and quotient in extended.
inline double ThirdOf(double from, double to) {
    return StoreDouble((static_cast<long double>(to) - from) / 3.0L);
}

// The three points that the von Koch step puts between a and b; the bump turns left of the
// direction of travel on screen (y down), which is outward for a clockwise outline.
//
// Written straight into the outputs, and every operand read where it is used: the x87 stack
// has eight registers, and holding the inputs in them spills the partial sums instead.
template <typename V>
inline void DivideSegment(const V& a, const V& b, const double& cos30, const double& sin30, V& p1,
                          V& p2, V& p3) {
    using X = long double;
    const double dx = ThirdOf(a.X, b.X);
    const double dy = ThirdOf(a.Y, b.Y);
    p1.X = StoreDouble(X{a.X} + dx);
    p1.Y = StoreDouble(X{a.Y} + dy);
    p2.X = StoreDouble(X{a.X} + dx + X{sin30} * dx + X{cos30} * dy);
    p2.Y = StoreDouble(X{a.Y} + dy - X{cos30} * dx + X{sin30} * dy);
    p3.X = StoreDouble(2.0L * dx + a.X);
    p3.Y = StoreDouble(2.0L * dy + a.Y);
}

} // namespace nivex
