// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace nivex {

// One pixel as the front end stores it; the canvas copies the word and never reads into it, so
// each front end keeps the channel order of its own screen.
using Pixel = std::uint32_t;

// Rows of pixels that belong to someone else: the first row's first pixel, and the pixels from
// one row to the next.
struct PixelRows {
    Pixel* First = nullptr;
    std::ptrdiff_t Stride = 0;
    int Width = 0;
    int Height = 0;
};

struct PenPosition {
    int X = 0;
    int Y = 0;
    bool operator==(const PenPosition&) const = default;
};

// Draws into rows of pixels with the rules the drawing relies on: 1-pixel lines that leave out
// their end pixel, and rectangles that leave out their right and bottom edges.
//
// At a scale above 1 the rows hold that many device pixels per logical one: rectangles take
// logical coordinates, lines device ones, and every line and frame is one device pixel wide.
class PixelCanvas {
public:
    PixelCanvas() = default;
    explicit PixelCanvas(const PixelRows& rows, double scale = 1.0) : rows_(rows), scale_(scale) {}

    // Draws into other rows from now on; pen, brush and the current point stay.
    void SetRows(const PixelRows& rows, double scale) {
        rows_ = rows;
        scale_ = scale;
    }
    const PixelRows& Rows() const noexcept { return rows_; }
    // Device pixels per logical pixel.
    double Scale() const noexcept { return scale_; }

    Pixel PenColor() const noexcept { return pen_; }
    void SetPenColor(Pixel c) noexcept { pen_ = c; }
    Pixel BrushColor() const noexcept { return brush_; }
    void SetBrushColor(Pixel c) noexcept { brush_ = c; }

    // Outline in the pen, inside in the brush; covers x1..x2-1 by y1..y2-1, each scaled to the
    // nearest device pixel.
    void Rectangle(int x1, int y1, int x2, int y2);
    // The brush alone over x..x+width-1 by y..y+height-1, scaled as a rectangle is: where a
    // front end draws text, the character cells.
    void FillRect(int x, int y, int width, int height);

    // In device pixels.
    void MoveTo(int x, int y) noexcept { current_ = {x, y}; }
    // A line from a point to itself has no pixel but its end, which is left out.
    void LineTo(int x, int y) {
        if (x != current_.X || y != current_.Y) {
            DrawLine(x, y);
        }
        current_ = {x, y};
    }
    PenPosition PenPos() const noexcept { return current_; }

    // A logical coordinate in device pixels.
    int ToDevice(int logical) const;

private:
    void DrawLine(int x, int y);

    PixelRows rows_;
    double scale_ = 1.0;
    Pixel pen_ = 0;
    Pixel brush_ = 0;
    PenPosition current_;
};

} // namespace nivex
