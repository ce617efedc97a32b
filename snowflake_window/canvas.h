// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake_picture/picture_drawing.h"
#include "snowflake_picture/pixel_canvas.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <string>

namespace nivex {

// The picture's canvas over an image, with the text of Qt's fonts: 1-pixel lines that leave out
// their end pixel and rectangles that leave out their right and bottom edges, drawn by the
// picture into the image's pixels, and opaque text drawn by Qt.
//
// An image with a device pixel ratio above 1 holds that many device pixels per logical one:
// rectangles and text take logical coordinates, lines device ones, and every line and frame
// is one device pixel wide.
class TCanvas : public LabelPainter {
public:
    // A black pen and a white brush, until told others.
    TCanvas() {
        pixels_.SetPenColor(qRgb(0, 0, 0));
        pixels_.SetBrushColor(qRgb(255, 255, 255));
    }

    // Takes over the image to draw into, converted to 32-bit RGB; pen, brush and font stay.
    void SetImage(QImage image);
    const QImage& Image() const { return image_; }
    // Device pixels per logical pixel.
    double Scale() const { return image_.isNull() ? 1.0 : image_.devicePixelRatio(); }

    // The image's pixels are QRgb words, which the picture copies as they are.
    QColor PenColor() const { return QColor::fromRgb(pixels_.PenColor()); }
    void SetPenColor(const QColor& c) { pixels_.SetPenColor(c.rgb()); }
    QColor BrushColor() const { return QColor::fromRgb(pixels_.BrushColor()); }
    void SetBrushColor(const QColor& c) { pixels_.SetBrushColor(c.rgb()); }
    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font, const QColor& color);

    // The image's pixels to draw into: its own, apart from any copy of the image taken since.
    // Throws std::bad_alloc when the image cannot be parted from its copy.
    PixelCanvas& Pixels();
    // The square on this canvas, labels and all.
    SquareCanvas Square() { return {Pixels(), this}; }

    // Outline in the pen, inside in the brush; covers x1..x2-1 by y1..y2-1, each scaled to the
    // nearest device pixel.
    void Rectangle(int x1, int y1, int x2, int y2) { Pixels().Rectangle(x1, y1, x2, y2); }

    // In device pixels.
    void MoveTo(int x, int y) { pixels_.MoveTo(x, y); }
    // A line from a point to itself has no pixel but its end, which is left out.
    void LineTo(int x, int y) { Pixels().LineTo(x, y); }
    QPoint PenPos() const { return QPoint(pixels_.PenPos().X, pixels_.PenPos().Y); }

    // Character cells filled with the brush, glyphs in the font colour; (x, y) is the top left,
    // both, like the width, in logical pixels.
    void TextOut(int x, int y, const QString& s);
    int TextWidth(const QString& s) const;

    // The same for the picture's labels, in UTF-8.
    void TextOut(int x, int y, const std::string& s) override {
        TextOut(x, y, QString::fromStdString(s));
    }
    int TextWidth(const std::string& s) override { return TextWidth(QString::fromStdString(s)); }

private:
    QImage image_;
    PixelCanvas pixels_;
    QFont font_;
    QColor fontColor_ = Qt::black;
};

} // namespace nivex
