#pragma once

#include <limits>

namespace nivex {

// Coordinates are computed in the x87 double-extended format.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format");

// One vertex of the outline, in pixels, y growing downward.
struct TVertex {
    double X;
    double Y;
    TVertex* Next;
};

} // namespace nivex
