// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace nivex {

// The colour of the square's labels, in both front ends: the window's text colour where it
// stands out from the square's background by the least contrast that the Web Content
// Accessibility Guidelines ask of text (4.5:1), else black or white, whichever stands out more
// (a dark palette's light text on the white square, a background chosen as dark as the text).
// Colours as 0xRRGGBB.
std::uint32_t LabelColourOn(std::uint32_t text, std::uint32_t background);

// The contrast ratio of two colours 0xRRGGBB, as the guidelines define it: 1 to 21.
double ContrastRatio(std::uint32_t a, std::uint32_t b);

} // namespace nivex
