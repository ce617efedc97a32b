// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace nivex {
namespace {

const QRgb Background = qRgb(10, 20, 30);
const QRgb Pen = qRgb(255, 0, 0);
const QRgb Brush = qRgb(255, 255, 255);

using Pixels = std::set<std::pair<int, int>>;

// A small image in a colour of its own, with a canvas whose pen and brush differ from it.
class CanvasTest : public testing::Test {
protected:
    CanvasTest() {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Background);
        canvas_.SetImage(std::move(image));
        canvas_.SetPenColor(QColor::fromRgb(Pen));
        canvas_.SetBrushColor(QColor::fromRgb(Brush));
    }

    const QImage& Image() const { return canvas_.Image(); }

    Pixels PixelsIn(QRgb colour) const {
        const QImage& image = Image();
        Pixels found;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == colour) {
                    found.insert({x, y});
                }
            }
        }
        return found;
    }

    TCanvas canvas_;
};

// The line and rectangle rules are the picture's, tested there; here, that the window's canvas
// draws through them into its image, in Qt's colours.
TEST_F(CanvasTest, RectangleFramesInThePenAndFillsInTheBrush) {
    canvas_.Rectangle(1, 1, 6, 5);
    Pixels frame;
    Pixels inside;
    for (int y = 1; y < 5; ++y) {
        for (int x = 1; x < 6; ++x) {
            const bool edge = x == 1 || x == 5 || y == 1 || y == 4;
            (edge ? frame : inside).insert({x, y});
        }
    }
    EXPECT_EQ(PixelsIn(Pen), frame);
    EXPECT_EQ(PixelsIn(Brush), inside);
    EXPECT_EQ(PixelsIn(Background).size(), 64u - 20u);
}

TEST_F(CanvasTest, LinesAfterTextGoIntoTheCanvasAndNotIntoACopyHandedOut) {
    canvas_.MoveTo(0, 0);
    canvas_.LineTo(3, 0);
    const QImage copy = canvas_.Image();
    // The painter of the text detaches the canvas's image from the copy.
    canvas_.TextOut(0, 6, QStringLiteral("."));
    canvas_.MoveTo(0, 4);
    canvas_.LineTo(3, 4);
    EXPECT_EQ(Image().pixel(1, 4), Pen);
    EXPECT_EQ(copy.pixel(1, 4), Background);
    EXPECT_EQ(copy.pixel(1, 0), Pen);
}

TEST_F(CanvasTest, ACopyOfTheCanvasDrawsIntoItsOwnPixels) {
    // As a step draws into a copy of the window's canvas, the window's picture stays.
    canvas_.MoveTo(0, 2);
    canvas_.LineTo(1, 2);
    TCanvas draft = canvas_;
    draft.MoveTo(0, 3);
    draft.LineTo(4, 3);
    draft.Rectangle(5, 5, 8, 8);
    EXPECT_EQ(PixelsIn(Pen), (Pixels{{0, 2}}));
    EXPECT_EQ(draft.Image().pixel(2, 3), Pen);
    EXPECT_EQ(draft.Image().pixel(0, 2), Pen);
    canvas_.LineTo(3, 2);
    EXPECT_EQ(draft.Image().pixel(2, 2), Background);
}

TEST(CanvasText, FillsTheCharacterCellsWithTheBrush) {
    QImage blank(200, 40, QImage::Format_RGB32);
    blank.fill(Qt::red);
    TCanvas canvas;
    canvas.SetImage(blank);
    canvas.SetBrushColor(Qt::white);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    canvas.SetFont(font, Qt::black);

    const QString text = QStringLiteral("Génération : 12     ");
    canvas.TextOut(10, 5, text);

    const QImage& image = canvas.Image();
    const int width = canvas.TextWidth(text);
    const int height = QFontMetrics(font, &image).height();
    ASSERT_GT(width, 50);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool inCell = x >= 10 && x < 10 + width && y >= 5 && y < 5 + height;
            if (!inCell) {
                ASSERT_EQ(c, QColor(Qt::red)) << x << "," << y;
                continue;
            }
            // Glyphs are smoothed towards the brush, never towards what lay beneath.
            ASSERT_EQ(c.red(), c.green()) << x << "," << y;
            ASSERT_EQ(c.green(), c.blue()) << x << "," << y;
            dark += c.red() < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 30);
    // The image handed over was shared with its giver, who keeps the blank one.
    EXPECT_EQ(blank.pixelColor(20, 10), QColor(Qt::red));
}

} // namespace
} // namespace nivex
