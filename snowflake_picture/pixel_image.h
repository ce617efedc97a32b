// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake_picture/pixel_canvas.h"

#include <cstddef>
#include <vector>

namespace nivex {

// Rows of pixels of its own, one after the other; a copy is a picture of its own.
class PixelImage {
public:
    PixelImage() = default;
    // Each side is widened before the product, so a large picture's pixel count is not worked out
    // in int. Both must be zero or more: a negative one would turn into a huge count.
    PixelImage(int width, int height, Pixel fill)
        : width_(width), height_(height),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    Pixel At(int x, int y) const { return pixels_[Index(x, y)]; }
    Pixel* Data() noexcept { return pixels_.data(); }
    const Pixel* Data() const noexcept { return pixels_.data(); }
    std::size_t Bytes() const noexcept { return pixels_.size() * sizeof(Pixel); }

    // A borrowed view: it holds only while this image keeps its storage. The rows have no padding,
    // so the stride is the width.
    PixelRows Rows() noexcept { return {pixels_.data(), width_, width_, height_}; }

    bool operator==(const PixelImage&) const = default;

private:
    // Row by row: in an image 8 wide, (3, 2) is 2 * 8 + 3 = 19. Nothing checks the range.
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

} // namespace nivex
