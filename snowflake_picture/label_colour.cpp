// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_picture/label_colour.h"

#include <algorithm>
#include <cmath>

namespace nivex {

namespace {

constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t White = 0xffffff;

// The guidelines' least contrast for text.
constexpr double LeastTextContrast = 4.5;

// The relative luminance of a colour of the sRGB space.
double RelativeLuminance(std::uint32_t rgb) {
    // Only the low byte counts, so callers shift the wanted channel down without masking it.
    const auto linear = [](std::uint32_t byte) {
        const double channel = static_cast<double>(byte & 0xffu) / 255.0;
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
}

} // namespace

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The 0.05 keeps the divisor above zero for black; white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::uint32_t LabelColourOn(std::uint32_t text, std::uint32_t background) {
    text &= 0xffffffu;
    background &= 0xffffffu;
    if (ContrastRatio(text, background) >= LeastTextContrast) {
        return text;
    }
    // Black's and white's ratios multiply to 21, so the larger is at least 4.58 and meets the 4.5
    // limit on any background. On 0x808080 black wins, about 5.3 to 3.9.
    return ContrastRatio(Black, background) >= ContrastRatio(White, background) ? Black : White;
}

} // namespace nivex
