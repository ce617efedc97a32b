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
struct KochPoints {
    Point P1;
    Point P2;
    Point P3;
};

inline KochPoints DivideSegment(Point a, Point b, double cos30, double sin30) {
    const double dx = ThirdOf(a.X, b.X);
    const double dy = ThirdOf(a.Y, b.Y);
    const long double ax = a.X;
    const long double ay = a.Y;
    const long double c = cos30;
    const long double s = sin30;
    return {
        {StoreDouble(ax + dx), StoreDouble(ay + dy)},
        {StoreDouble(ax + dx + s * dx + c * dy), StoreDouble(ay + dy - c * dx + s * dy)},
        {StoreDouble(2.0L * dx + ax), StoreDouble(2.0L * dy + ay)},
    };
}

} // namespace nivex
