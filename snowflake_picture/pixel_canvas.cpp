// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_picture/pixel_canvas.h"

#include "snowflake_picture/pixel_rounding.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace nivex {

namespace {

// The coordinates are 64-bit, so points far outside the canvas compare correctly without wrapping.
bool Contains(const PixelRows& px, std::int64_t x, std::int64_t y) {
    return x >= 0 && y >= 0 && x < px.Width && y < px.Height;
}

// Does no bounds check: the caller must know that the point is inside, or it writes outside the
// pixels.
void Put(const PixelRows& px, std::int64_t x, std::int64_t y, Pixel c) {
    px.First[y * px.Stride + x] = c;
}

// Columns x1..x2-1 of row y, clipped.
void Span(const PixelRows& px, std::int64_t x1, std::int64_t x2, std::int64_t y, Pixel c) {
    if (y < 0 || y >= px.Height) {
        return;
    }
    // Columns -5 to 3 become 0 to 3 and fill three pixels. A span wholly outside ends with x1 >=
    // x2 and draws nothing.
    x1 = std::max<std::int64_t>(x1, 0);
    x2 = std::min<std::int64_t>(x2, px.Width);
    if (x1 < x2) {
        Pixel* row = px.First + y * px.Stride;
        std::fill(row + x1, row + x2, c);
    }
}

// Of the steps 0..to-1 of a line whose major coordinate starts at `at` and moves by `step` at
// each, those at which it lies within 0..extent-1.
struct StepRange {
    std::int64_t From;
    std::int64_t To;
};

StepRange StepsWithin(std::int64_t at, std::int64_t step, std::int64_t extent, std::int64_t to) {
    if (step > 0) {
        return {std::max<std::int64_t>(0, -at), std::min(to, extent - at)};
    }
    return {std::max<std::int64_t>(0, at - extent + 1), std::min(to, at + 1)};
}

// Bresenham along the major axis: one pixel per major step, the start pixel included and the
// end pixel left out. A step that falls exactly halfway keeps the minor coordinate.
//
// Clipped, it starts at the first step whose major coordinate lies within the rows and stops
// after the last, with the state that the steps before would have left: the pixels are those of
// the whole line that fall within the rows.
template <bool Clip>
void Rasterise(const PixelRows& px, std::int64_t x, std::int64_t y, std::int64_t dx,
               std::int64_t dy, Pixel c) {
    const std::int64_t sx = dx < 0 ? -1 : 1;
    const std::int64_t sy = dy < 0 ? -1 : 1;
    const std::int64_t ax = std::abs(dx);
    const std::int64_t ay = std::abs(dy);
    const bool xMajor = ax >= ay;
    const std::int64_t major = xMajor ? ax : ay;
    const std::int64_t minor = xMajor ? ay : ax;
    std::int64_t d = 2 * minor - major;
    std::int64_t first = 0;
    std::int64_t last = major;
    // Lines whose products stay within 64 bits: every line between two int coordinates but
    // those longer than 2^30 pixels, which keep the plain loop.
    if (Clip && major < (std::int64_t{1} << 30)) {
        const StepRange range =
            xMajor ? StepsWithin(x, sx, px.Width, major) : StepsWithin(y, sy, px.Height, major);
        if (range.From >= range.To) {
            return;
        }
        if (range.From > 0) {
            // After i steps the minor coordinate has moved k times, k the integer with
            // 2*major*k - (2*minor*i - major) in [0, 2*major): the decision variable before step
            // i lies in (2*minor - 2*major, 2*minor].
            const std::int64_t i = range.From;
            const std::int64_t t = 2 * minor * i - major;
            const std::int64_t k = t >= 0 ? (t + 2 * major - 1) / (2 * major) : -(-t / (2 * major));
            if (xMajor) {
                x += sx * i;
                y += sy * k;
            } else {
                y += sy * i;
                x += sx * k;
            }
            d = 2 * minor * (i + 1) - major - 2 * major * k;
            first = i;
        }
        last = range.To;
    }
    for (std::int64_t i = first; i < last; ++i) {
        if (!Clip || Contains(px, x, y)) {
            Put(px, x, y, c);
        }
        if (d > 0) {
            if (xMajor) {
                y += sy;
            } else {
                x += sx;
            }
            d -= 2 * major;
        }
        d += 2 * minor;
        if (xMajor) {
            x += sx;
        } else {
            y += sy;
        }
    }
}

// After ToDeviceBox, X1 <= X2 and Y1 <= Y2; the second corner is exclusive.
struct DeviceBox {
    int X1, Y1, X2, Y2;
};

// The device pixels that a logical rectangle covers, corners in any order; empty when it has
// no width or no height.
DeviceBox ToDeviceBox(const PixelCanvas& canvas, int x1, int y1, int x2, int y2) {
    // The edges are converted, not the width, so rectangles that touch in logical pixels still
    // touch on the device: at scale 1.25, 0 to 4 and 4 to 8 become 0 to 5 and 5 to 10.
    x1 = canvas.ToDevice(x1);
    y1 = canvas.ToDevice(y1);
    x2 = canvas.ToDevice(x2);
    y2 = canvas.ToDevice(y2);
    if (x2 < x1) {
        std::swap(x1, x2);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
    }
    return {x1, y1, x2, y2};
}

} // namespace

int PixelCanvas::ToDevice(int logical) const {
    return scale_ == 1.0 ? logical : RoundToPixel(logical * scale_);
}

void PixelCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    const DeviceBox b = ToDeviceBox(*this, x1, y1, x2, y2);
    // An empty box must stop here, as the frame rows below would otherwise be drawn even with no
    // height.
    if (b.X2 == b.X1 || b.Y2 == b.Y1) {
        return;
    }
    const std::int64_t left = b.X1;
    const std::int64_t right = b.X2;
    // The rows between the top and bottom frame: a pen pixel, the brush, a pen pixel. In a box one
    // pixel wide the brush span is empty and both pen spans hit the same column. The sums are
    // 64-bit so that they cannot overflow at the limits of int.
    for (std::int64_t y = std::int64_t{b.Y1} + 1; y < std::int64_t{b.Y2} - 1; ++y) {
        Span(rows_, left, left + 1, y, pen_);
        Span(rows_, left + 1, right - 1, y, brush_);
        Span(rows_, right - 1, right, y, pen_);
    }
    Span(rows_, left, right, b.Y1, pen_);
    Span(rows_, left, right, std::int64_t{b.Y2} - 1, pen_);
}

// No frame: the brush reaches every edge. A negative width or height covers the area on the other
// side of the corner, as the corners get sorted.
void PixelCanvas::FillRect(int x, int y, int width, int height) {
    const DeviceBox b = ToDeviceBox(*this, x, y, x + width, y + height);
    for (std::int64_t row = b.Y1; row < b.Y2; ++row) {
        Span(rows_, b.X1, b.X2, row, brush_);
    }
}

void PixelCanvas::DrawLine(int x, int y) {
    const std::int64_t x0 = current_.X;
    const std::int64_t y0 = current_.Y;
    // Widened before subtracting, as the difference of two ints can exceed the range of int.
    const std::int64_t dx = std::int64_t{x} - x0;
    const std::int64_t dy = std::int64_t{y} - y0;
    // With both ends inside, every pixel between them is inside too, so the test for each pixel
    // can be left out.
    if (Contains(rows_, x0, y0) && Contains(rows_, x, y)) {
        Rasterise<false>(rows_, x0, y0, dx, dy, pen_);
        return;
    }
    // A line with both ends beyond the same border cannot touch the canvas and is skipped without
    // walking it. One that passes outside a corner is not caught here; it is walked with clipping
    // and draws nothing.
    const bool bothLeft = x0 < 0 && x < 0;
    const bool bothAbove = y0 < 0 && y < 0;
    const bool bothRight = x0 >= rows_.Width && x >= rows_.Width;
    const bool bothBelow = y0 >= rows_.Height && y >= rows_.Height;
    if (!(bothLeft || bothAbove || bothRight || bothBelow)) {
        Rasterise<true>(rows_, x0, y0, dx, dy, pen_);
    }
}

} // namespace nivex
