// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

namespace nivex {

// Draws into an image with the rules the drawing relies on: 1-pixel lines that leave out their
// end pixel, rectangles that leave out their right and bottom edges, and opaque text.
//
// An image with a device pixel ratio above 1 holds that many device pixels per logical one:
// rectangles and text take logical coordinates, lines device ones, and every line and frame
// is one device pixel wide.
class TCanvas {
public:
    // Takes over the image to draw into, converted to 32-bit RGB; pen, brush and font stay.
    void SetImage(QImage image);
    const QImage& Image() const { return image_; }
    // Device pixels per logical pixel.
    double Scale() const { return image_.isNull() ? 1.0 : image_.devicePixelRatio(); }

    QColor PenColor() const { return QColor::fromRgb(pen_); }
    void SetPenColor(const QColor& c) { pen_ = c.rgb(); }
    QColor BrushColor() const { return QColor::fromRgb(brush_); }
    void SetBrushColor(const QColor& c) { brush_ = c.rgb(); }
    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font, const QColor& color);

    // Outline in the pen, inside in the brush; covers x1..x2-1 by y1..y2-1, each scaled to the
    // nearest device pixel.
    void Rectangle(int x1, int y1, int x2, int y2);

    // In device pixels.
    void MoveTo(int x, int y) { current_ = QPoint(x, y); }
    // A line from a point to itself has no pixel but its end, which is left out.
    void LineTo(int x, int y) {
        if (x != current_.x() || y != current_.y()) {
            DrawLine(x, y);
        }
        current_ = QPoint(x, y);
    }
    QPoint PenPos() const { return current_; }

    // Character cells filled with the brush, glyphs in the font colour; (x, y) is the top left,
    // both, like the width, in logical pixels.
    void TextOut(int x, int y, const QString& s);
    int TextWidth(const QString& s) const;

    // Where the pixels of the image are, for writing them directly.
    struct PixelRows {
        uchar* bits = nullptr;
        qsizetype bytesPerLine = 0;
        int width = 0;
        int height = 0;
    };

private:
    void DrawLine(int x, int y);
    int ToDevice(int logical) const;
    const PixelRows& Rows();

    QImage image_;
    PixelRows rows_;
    QRgb pen_ = qRgb(0, 0, 0);
    QRgb brush_ = qRgb(255, 255, 255);
    QFont font_;
    QColor fontColor_ = Qt::black;
    QPoint current_;
};

} // namespace nivex
