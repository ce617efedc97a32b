// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/fixed_point.h"
#include "extended/hot_path.h"

namespace nivex::koch_software {

// The six coordinates of the three points between a and b, in the order x1, y1, x2, y2, x3, y3.
struct SegmentPoints {
    double x1;
    double y1;
    double x2;
    double y2;
    double x3;
    double y3;
};

// The von Koch step's coordinates for the software path, each in a fixed-point frame around the
// binade of a's coordinate: the same results as the extended expressions evaluated one operation
// at a time, each intermediate rounded to 64 bits where the extended arithmetic rounds it. False,
// with out untouched, where a frame cannot hold the step: b or one of the three points in another
// binade than a, a coordinate that is zero, negative or subnormal; the general arithmetic takes
// it. Forced inline, so that the x and y work, which is independent, interleaves.
X87_HOT bool TryDivideSegment(double ax, double ay, double bx, double by, double cos30,
                              double sin30, SegmentPoints& out) {
    using x87::fixed::Binary64;
    using x87::fixed::Fixed;
    // The formulas are DivideSegmentStepByStep's in snowflake/koch_geometry.h, where X is the
    // extended type: each X operation rounds to 64 bits, .ToDouble() stores into a double.
    x87::fixed::Frame xs(ax);
    x87::fixed::Frame ys(ay);
    const Fixed x = xs.Place(ax);
    const Fixed y = ys.Place(ay);
    const Binary64 c = xs.Factor(cos30);
    // dx = ((X(bx) - X(ax)) / X(3.0)).ToDouble(), and dy alike (ThirdOfStepByStep): the
    // difference is exact in the frame, StoredThird rounds the third and stores it.
    const auto dx = xs.StoredThird(xs.Place(bx) - x);
    const auto dy = ys.StoredThird(ys.Place(by) - y);
    // X{s} * dx and X{s} * dy: exact halves for the sine of 30 degrees that the model uses,
    // products rounded to 64 bits for any other.
    Fixed sdx = dx.half;
    Fixed sdy = dy.half;
    if (sin30 != 0.5) [[unlikely]] {
        const Binary64 s = xs.Factor(sin30);
        sdx = xs.Product(s, dx.value);
        sdy = ys.Product(s, dy.value);
    }
    // X{ax} + dx and X{ay} + dy, rounded to 64 bits: the first point, and the start of the
    // second.
    const Fixed x1 = xs.Rounded(x + dx.placed);
    const Fixed y1 = ys.Rounded(y + dy.placed);
    const SegmentPoints points{
        // p1.X = (X{ax} + dx).ToDouble()
        xs.Stored(x1),
        // p1.Y = (X{ay} + dy).ToDouble()
        ys.Stored(y1),
        // p2.X = (X{ax} + dx + X{s} * dx + X{c} * dy).ToDouble(), summed from the left
        xs.StoredRounded(xs.Rounded(x1 + sdx) + xs.Product(c, dy.value)),
        // p2.Y = (X{ay} + dy - X{c} * dx + X{s} * dy).ToDouble(), summed from the left
        ys.StoredRounded(ys.Rounded(y1 - ys.Product(c, dx.value)) + sdy),
        // p3.X = (X{2.0} * dx + ax).ToDouble(), the double of dx exact
        xs.StoredRounded(dx.twice + x),
        // p3.Y = (X{2.0} * dy + ay).ToDouble()
        ys.StoredRounded(dy.twice + y),
    };
    if (!xs.Held() || !ys.Held()) [[unlikely]] {
        return false;
    }
    out = points;
    return true;
}

} // namespace nivex::koch_software
