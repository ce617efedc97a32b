// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <new>
#include <utility>

namespace nivex {

namespace {

PixelRows RowsOf(QImage& image) {
    return {reinterpret_cast<Pixel*>(image.bits()), image.bytesPerLine() / qsizetype{sizeof(Pixel)},
            image.width(), image.height()};
}

} // namespace

void TCanvas::SetImage(QImage image) {
    image_ = image.format() == QImage::Format_RGB32 ? std::move(image)
                                                    : image.convertToFormat(QImage::Format_RGB32);
    pixels_.SetRows(RowsOf(image_), Scale());
}

PixelCanvas& TCanvas::Pixels() {
    // Lines are many and short, so the rows are looked up again only when the bits move: a
    // copy of the image taken meanwhile shares them, and we draw into bits of our own rather
    // than into both; a painter that drew text may have detached them already.
    if (!image_.isDetached() ||
        image_.constBits() != reinterpret_cast<const uchar*>(pixels_.Rows().First)) {
        pixels_.SetRows(RowsOf(image_), Scale());
        // Qt gives no bits when the copy's memory cannot be had.
        if (pixels_.Rows().First == nullptr && !image_.isNull()) {
            throw std::bad_alloc();
        }
    }
    return pixels_;
}

void TCanvas::SetFont(const QFont& font, const QColor& color) {
    font_ = font;
    fontColor_ = color;
}

void TCanvas::TextOut(int x, int y, const QString& s) {
    if (image_.isNull()) {
        return;
    }
    const QFontMetrics metrics(font_, &image_);
    QPainter painter(&image_);
    painter.setFont(font_);
    painter.fillRect(x, y, metrics.horizontalAdvance(s), metrics.height(),
                     QColor::fromRgb(pixels_.BrushColor()));
    painter.setPen(fontColor_);
    painter.drawText(x, y + metrics.ascent(), s);
}

int TCanvas::TextWidth(const QString& s) const {
    return image_.isNull() ? QFontMetrics(font_).horizontalAdvance(s)
                           : QFontMetrics(font_, &image_).horizontalAdvance(s);
}

} // namespace nivex
