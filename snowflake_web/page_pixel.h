// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake_picture/pixel_canvas.h"

#include <cstdint>

namespace nivex {

// A colour 0xRRGGBB as the page's canvas stores a pixel: the bytes R, G, B and A, opaque, in
// that order in memory, whose words are little-endian.
constexpr Pixel PagePixel(std::uint32_t rgb) {
    return 0xff000000u | (rgb & 0xffu) << 16 | (rgb & 0xff00u) | (rgb >> 16 & 0xffu);
}

} // namespace nivex
