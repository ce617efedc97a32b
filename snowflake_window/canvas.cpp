// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/canvas.h"

#include "snowflake_window/pixel_rounding.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace nivex {

namespace {

bool Contains(const TCanvas::PixelRows& px, std::int64_t x, std::int64_t y) {
    return x >= 0 && y >= 0 && x < px.width && y < px.height;
}

void Put(const TCanvas::PixelRows& px, std::int64_t x, std::int64_t y, QRgb c) {
    reinterpret_cast<QRgb*>(px.bits + y * px.bytesPerLine)[x] = c;
}

// Columns x1..x2-1 of row y, clipped.
void Span(const TCanvas::PixelRows& px, std::int64_t x1, std::int64_t x2, std::int64_t y, QRgb c) {
    if (y < 0 || y >= px.height) {
        return;
    }
    x1 = std::max<std::int64_t>(x1, 0);
    x2 = std::min<std::int64_t>(x2, px.width);
    if (x1 < x2) {
        QRgb* row = reinterpret_cast<QRgb*>(px.bits + y * px.bytesPerLine);
        std::fill(row + x1, row + x2, c);
    }
}

// Bresenham along the major axis: one pixel per major step, the start pixel included and the
// end pixel left out. A step that falls exactly halfway keeps the minor coordinate.
template <bool Clip>
void Rasterise(const TCanvas::PixelRows& px, std::int64_t x, std::int64_t y, std::int64_t dx,
               std::int64_t dy, QRgb c) {
    const std::int64_t sx = dx < 0 ? -1 : 1;
    const std::int64_t sy = dy < 0 ? -1 : 1;
    const std::int64_t ax = std::abs(dx);
    const std::int64_t ay = std::abs(dy);
    const bool xMajor = ax >= ay;
    const std::int64_t major = xMajor ? ax : ay;
    const std::int64_t minor = xMajor ? ay : ax;
    std::int64_t d = 2 * minor - major;
    for (std::int64_t i = 0; i < major; ++i) {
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

} // namespace

void TCanvas::SetImage(QImage image) {
    image_ = image.format() == QImage::Format_RGB32 ? std::move(image)
                                                    : image.convertToFormat(QImage::Format_RGB32);
    rows_ = {image_.bits(), image_.bytesPerLine(), image_.width(), image_.height()};
}

const TCanvas::PixelRows& TCanvas::Rows() {
    // Lines are many and short, so the rows are looked up once and again only when the bits
    // move: a copy of the image taken meanwhile shares them, and we draw into bits of our own
    // rather than into both; a painter that drew text may have detached them already.
    if (!image_.isDetached() || image_.constBits() != rows_.bits) {
        rows_ = {image_.bits(), image_.bytesPerLine(), image_.width(), image_.height()};
        // Qt gives no bits when the copy's memory cannot be had.
        if (rows_.bits == nullptr && !image_.isNull()) {
            throw std::bad_alloc();
        }
    }
    return rows_;
}

void TCanvas::SetFont(const QFont& font, const QColor& color) {
    font_ = font;
    fontColor_ = color;
}

int TCanvas::ToDevice(int logical) const {
    const double scale = Scale();
    return scale == 1.0 ? logical : RoundToPixel(logical * scale);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    x1 = ToDevice(x1);
    y1 = ToDevice(y1);
    x2 = ToDevice(x2);
    y2 = ToDevice(y2);
    if (x2 < x1) {
        std::swap(x1, x2);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
    }
    if (x2 == x1 || y2 == y1) {
        return;
    }
    const PixelRows& px = Rows();
    for (std::int64_t y = y1 + 1; y < std::int64_t{y2} - 1; ++y) {
        Span(px, x1, std::int64_t{x1} + 1, y, pen_);
        Span(px, std::int64_t{x1} + 1, std::int64_t{x2} - 1, y, brush_);
        Span(px, std::int64_t{x2} - 1, x2, y, pen_);
    }
    Span(px, x1, x2, y1, pen_);
    Span(px, x1, x2, std::int64_t{y2} - 1, pen_);
}

void TCanvas::DrawLine(int x, int y) {
    const PixelRows& px = Rows();
    const std::int64_t x0 = current_.x();
    const std::int64_t y0 = current_.y();
    const std::int64_t dx = std::int64_t{x} - x0;
    const std::int64_t dy = std::int64_t{y} - y0;
    if (Contains(px, x0, y0) && Contains(px, x, y)) {
        Rasterise<false>(px, x0, y0, dx, dy, pen_);
        return;
    }
    const bool bothLeft = x0 < 0 && x < 0;
    const bool bothAbove = y0 < 0 && y < 0;
    const bool bothRight = x0 >= px.width && x >= px.width;
    const bool bothBelow = y0 >= px.height && y >= px.height;
    if (!(bothLeft || bothAbove || bothRight || bothBelow)) {
        Rasterise<true>(px, x0, y0, dx, dy, pen_);
    }
}

void TCanvas::TextOut(int x, int y, const QString& s) {
    if (image_.isNull()) {
        return;
    }
    const QFontMetrics metrics(font_, &image_);
    QPainter painter(&image_);
    painter.setFont(font_);
    painter.fillRect(x, y, metrics.horizontalAdvance(s), metrics.height(), QColor::fromRgb(brush_));
    painter.setPen(fontColor_);
    painter.drawText(x, y + metrics.ascent(), s);
}

int TCanvas::TextWidth(const QString& s) const {
    return image_.isNull() ? QFontMetrics(font_).horizontalAdvance(s)
                           : QFontMetrics(font_, &image_).horizontalAdvance(s);
}

} // namespace nivex
