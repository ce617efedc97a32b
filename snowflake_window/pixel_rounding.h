#pragma once

#include <cstdint>
#include <emmintrin.h>

namespace nivex {

// Coordinates go to the nearest pixel with halves to even (2.5 gives 2, 3.5 gives 4): the SSE2
// conversions round by the current mode, which the program leaves at its default. NaN and values
// beyond the int range give INT_MIN, the processor's "integer indefinite".

inline int RoundToPixel(double v) {
    return _mm_cvtsd_si32(_mm_set_sd(v));
}

// A point rounded to a pixel, both coordinates packed in one word so that two points compare at
// once.
class PixelPoint {
public:
    int X() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(packed_)); }
    int Y() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(packed_ >> 32)); }
    bool operator==(const PixelPoint&) const = default;

    // Drawing rounds two coordinates per segment; one conversion does both.
    static PixelPoint Round(double x, double y) {
        return PixelPoint(
            static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_cvtpd_epi32(_mm_set_pd(y, x)))));
    }

private:
    explicit PixelPoint(std::uint64_t packed) : packed_(packed) {}
    std::uint64_t packed_;
};

} // namespace nivex
