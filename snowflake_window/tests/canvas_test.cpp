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

struct LineCase {
    const char* name;
    QPoint from;
    QPoint to;
    Pixels drawn;
};

class LineTest : public CanvasTest, public testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, DrawsFromTheStartAndLeavesOutTheEnd) {
    canvas_.MoveTo(GetParam().from.x(), GetParam().from.y());
    canvas_.LineTo(GetParam().to.x(), GetParam().to.y());
    EXPECT_EQ(PixelsIn(Pen), GetParam().drawn);
    EXPECT_EQ(canvas_.PenPos(), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineTest,
    testing::Values(LineCase{"Right", {1, 2}, {4, 2}, {{1, 2}, {2, 2}, {3, 2}}},
                    LineCase{"Left", {4, 2}, {1, 2}, {{4, 2}, {3, 2}, {2, 2}}},
                    LineCase{"Down", {2, 1}, {2, 4}, {{2, 1}, {2, 2}, {2, 3}}},
                    LineCase{"Up", {2, 4}, {2, 1}, {{2, 4}, {2, 3}, {2, 2}}},
                    LineCase{"Diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
                    LineCase{"AntiDiagonal", {5, 1}, {2, 4}, {{5, 1}, {4, 2}, {3, 3}}},
                    // Halfway at x = 2 the row stays; past it the line steps.
                    LineCase{"Shallow", {0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
                    LineCase{"Steep", {0, 0}, {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
                    LineCase{"OnePixel", {3, 3}, {4, 4}, {{3, 3}}},
                    LineCase{"ToItself", {3, 3}, {3, 3}, {}},
                    LineCase{"ClippedAtTheLeft", {-2, 1}, {3, 1}, {{0, 1}, {1, 1}, {2, 1}}},
                    LineCase{"ClippedAtTheBottom", {6, 6}, {6, 10}, {{6, 6}, {6, 7}}},
                    LineCase{"WhollyOutside", {-5, -1}, {20, -1}, {}},
                    LineCase{"AcrossFromOutside",
                             {-1, 9},
                             {9, -1},
                             {{1, 7}, {2, 6}, {3, 5}, {4, 4}, {5, 3}, {6, 2}, {7, 1}}}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST_F(CanvasTest, LinesChainFromTheCurrentPoint) {
    canvas_.MoveTo(1, 1);
    canvas_.LineTo(4, 1);
    canvas_.LineTo(4, 4);
    canvas_.LineTo(4, 4);
    EXPECT_EQ(PixelsIn(Pen), (Pixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}));
}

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

TEST_F(CanvasTest, RectangleLargerThanTheImageIsClipped) {
    canvas_.Rectangle(-1, 0, 20, 8);
    EXPECT_EQ(PixelsIn(Background).size(), 0u);
    EXPECT_EQ(Image().pixel(0, 0), Pen);
    EXPECT_EQ(Image().pixel(7, 7), Pen);
    EXPECT_EQ(Image().pixel(0, 3), Brush);
    EXPECT_EQ(Image().pixel(7, 3), Brush);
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
