// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#define NIVEX_SSE2_ROUNDING 1
#endif

namespace nivex {

// Coordinates go to the nearest pixel with halves to even (2.5 gives 2, 3.5 gives 4), by the
// current rounding mode, which the program leaves at its default. NaN and values beyond the int
// range give INT_MIN, as the x86-64 conversion gives its "integer indefinite".

// The same for any processor.
inline int RoundToPixelPortably(double v) {
    // Halves below INT_MIN round up into the range; halves at the top round out of it.
    if (!(v >= -2147483648.5 && v < 2147483647.5)) {
        return INT_MIN;
    }
    return static_cast<int>(std::nearbyint(v));
}

inline int RoundToPixel(double v) {
#ifdef NIVEX_SSE2_ROUNDING
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    return RoundToPixelPortably(v);
#endif
}

// A point rounded to a pixel, both coordinates packed in one word so that two points compare at
// once.
class PixelPoint {
public:
    int X() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(packed_)); }
    int Y() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(packed_ >> 32)); }
    bool operator==(const PixelPoint&) const = default;

    static PixelPoint Round(double x, double y) {
#ifdef NIVEX_SSE2_ROUNDING
        // Drawing rounds two coordinates per segment; one conversion does both, x in the low
        // lane.
        return PixelPoint(
            static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_cvtpd_epi32(_mm_set_pd(y, x)))));
#else
        return PixelPoint(static_cast<std::uint32_t>(RoundToPixel(x)) |
                          std::uint64_t{static_cast<std::uint32_t>(RoundToPixel(y))} << 32);
#endif
    }

private:
    explicit PixelPoint(std::uint64_t packed) : packed_(packed) {}
    std::uint64_t packed_;
};

} // namespace nivex
