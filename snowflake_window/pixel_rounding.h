#pragma once

#include <climits>
#include <cmath>

namespace nivex {

// Adding 1.5 * 2^52 leaves no bits for a fraction, so the sum is rounded to an integer by the
// current rounding mode (nearest, ties to even); subtracting it again is exact.
inline constexpr double RoundingShifter = 6755399441055744.0;

// A coordinate to the nearest pixel, halves to even (2.5 gives 2, 3.5 gives 4); values beyond
// the int range are pinned to its ends. The library's lrint is not inlined, and drawing calls
// this twice per segment.
inline int RoundToPixel(double v) {
    if (!(std::fabs(v) < 2147483647.0)) {
        return v > 0 ? INT_MAX : INT_MIN;
    }
    return static_cast<int>((v + RoundingShifter) - RoundingShifter);
}

} // namespace nivex
