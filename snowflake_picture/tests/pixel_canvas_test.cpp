// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_picture/pixel_canvas.h"
#include "snowflake_picture/pixel_image.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <utility>

namespace nivex {
namespace {

// Checks which pixels a PixelCanvas writes for lines, rectangles and fills. The fixture draws on
// an 8 by 8 image in three distinct colours, so a pixel's colour tells whether the pen, the brush
// or nothing touched it, and PixelsIn gathers the pixels of one colour to compare with an expected
// set. Separate tests cover a scaled canvas and one laid over part of a larger image. The last
// compares clipped random lines with WholeLineWithin, a loop that walks the entire line and keeps
// what falls inside.
constexpr Pixel Background = 0xff0a141eu;
constexpr Pixel Pen = 0xffff0000u;
constexpr Pixel Brush = 0xffffffffu;

using Pixels = std::set<std::pair<int, int>>;

// A small image in a colour of its own, with a canvas whose pen and brush differ from it.
class PixelCanvasTest : public testing::Test {
protected:
    PixelCanvasTest() : image_(8, 8, Background), canvas_(image_.Rows()) {
        canvas_.SetPenColor(Pen);
        canvas_.SetBrushColor(Brush);
    }

    // Comparing whole sets catches stray pixels as well as missing ones; the order of drawing and
    // pixels written twice do not show.
    Pixels PixelsIn(Pixel colour) const {
        Pixels found;
        for (int y = 0; y < image_.Height(); ++y) {
            for (int x = 0; x < image_.Width(); ++x) {
                if (image_.At(x, y) == colour) {
                    found.insert({x, y});
                }
            }
        }
        return found;
    }

    // Declared before the canvas, because members are built in this order and the canvas is made
    // from the image's rows.
    PixelImage image_;
    PixelCanvas canvas_;
};

struct LineCase {
    const char* name;
    PenPosition from;
    PenPosition to;
    Pixels drawn;
};

class LineTest : public PixelCanvasTest, public testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, DrawsFromTheStartAndLeavesOutTheEnd) {
    canvas_.MoveTo(GetParam().from.X, GetParam().from.Y);
    canvas_.LineTo(GetParam().to.X, GetParam().to.Y);
    EXPECT_EQ(PixelsIn(Pen), GetParam().drawn);
    // The pen moves to the end asked for, not to where clipping stopped: after WhollyOutside it
    // stands at (20, -1).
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

TEST_F(PixelCanvasTest, LinesChainFromTheCurrentPoint) {
    canvas_.MoveTo(1, 1);
    canvas_.LineTo(4, 1);
    canvas_.LineTo(4, 4);
    // A line of no length draws nothing, so the last point (4, 4) stays bare, while the corner (4,
    // 1) is drawn as the start of the second line.
    canvas_.LineTo(4, 4);
    EXPECT_EQ(PixelsIn(Pen), (Pixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}));
}

TEST_F(PixelCanvasTest, RectangleFramesInThePenAndFillsInTheBrush) {
    // The right and bottom coordinates are left out: columns 1 to 5 and rows 1 to 4 make 20
    // pixels, 14 of frame and 6 inside.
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

TEST_F(PixelCanvasTest, RectangleWithCornersSwappedCoversTheSamePixels) {
    canvas_.Rectangle(6, 5, 1, 1);
    EXPECT_EQ(PixelsIn(Pen).size() + PixelsIn(Brush).size(), 20u);
    EXPECT_EQ(image_.At(1, 1), Pen);
    EXPECT_EQ(image_.At(5, 4), Pen);
    // The corner given first is now the excluded one, as the larger coordinates are left out in
    // whichever order they come.
    EXPECT_EQ(image_.At(6, 5), Background);
}

TEST_F(PixelCanvasTest, FlatRectangleDrawsNothing) {
    // No width here and no height in the next call: with the far side left out, not even a frame
    // remains.
    canvas_.Rectangle(1, 1, 1, 6);
    canvas_.Rectangle(1, 3, 6, 3);
    EXPECT_EQ(PixelsIn(Background).size(), 64u);
}

TEST_F(PixelCanvasTest, RectangleLargerThanTheImageIsClipped) {
    // The side frames fall on columns -1 and 19, outside the image, so columns 0 and 7 show the
    // brush between the top and bottom rows. Clipping must not move the frame to the image's edge.
    canvas_.Rectangle(-1, 0, 20, 8);
    EXPECT_EQ(PixelsIn(Background).size(), 0u);
    EXPECT_EQ(image_.At(0, 0), Pen);
    EXPECT_EQ(image_.At(7, 7), Pen);
    EXPECT_EQ(image_.At(0, 3), Brush);
    EXPECT_EQ(image_.At(7, 3), Brush);
}

TEST_F(PixelCanvasTest, FillRectTakesTheBrushAloneAndIsClipped) {
    canvas_.FillRect(5, 6, 10, 10);
    Pixels filled;
    for (int y = 6; y < 8; ++y) {
        for (int x = 5; x < 8; ++x) {
            filled.insert({x, y});
        }
    }
    EXPECT_EQ(PixelsIn(Brush), filled);
    EXPECT_TRUE(PixelsIn(Pen).empty());
}

TEST(PixelCanvasScale, RectanglesScaleTheirCornersAndLinesStayInDevicePixels) {
    PixelImage image(10, 10, Background);
    PixelCanvas canvas(image.Rows(), 1.5);
    canvas.SetPenColor(Pen);
    canvas.SetBrushColor(Brush);
    // 1.5 gives 1.5 and 4.5 at the corners: halves to even, 2 and 4.
    canvas.Rectangle(1, 1, 3, 3);
    // Corners at 2 and 4, the far one left out, leave columns and rows 2 and 3: a square of two
    // pixels a side that is all frame.
    EXPECT_EQ(image.At(1, 1), Background);
    EXPECT_EQ(image.At(2, 2), Pen);
    EXPECT_EQ(image.At(3, 3), Pen);
    EXPECT_EQ(image.At(4, 4), Background);
    // Lines are not scaled: this one covers columns 0 to 2, where a scaled end at 4.5 would have
    // reached column 3.
    canvas.MoveTo(0, 9);
    canvas.LineTo(3, 9);
    EXPECT_EQ(image.At(2, 9), Pen);
    EXPECT_EQ(image.At(3, 9), Background);
}

TEST(PixelCanvasRows, DrawsWithinTheRowsOfALargerImage) {
    // A canvas over the middle of a wider image: the stride steps over the columns beside it.
    PixelImage image(6, 4, Background);
    PixelRows rows = image.Rows();
    // One row of 6 down and two columns across: the canvas covers columns 2 and 3 of rows 1 and 2.
    // The stride stays that of the whole image, so the canvas's row 1 is the image's row 2.
    rows.First += 6 + 2;
    rows.Width = 2;
    rows.Height = 2;
    PixelCanvas canvas(rows);
    canvas.SetPenColor(Pen);
    canvas.MoveTo(-1, 1);
    canvas.LineTo(5, 1);
    EXPECT_EQ(image.At(1, 2), Background);
    EXPECT_EQ(image.At(2, 2), Pen);
    EXPECT_EQ(image.At(3, 2), Pen);
    EXPECT_EQ(image.At(4, 2), Background);
    EXPECT_EQ(image.At(2, 1), Background);
}

// The plain Bresenham loop over every step of the line, each pixel kept when it falls within the
// rows: what a clipped line must draw.
Pixels WholeLineWithin(int width, int height, std::int64_t x, std::int64_t y, std::int64_t x1,
                       std::int64_t y1) {
    Pixels drawn;
    const std::int64_t dx = x1 - x;
    const std::int64_t dy = y1 - y;
    const std::int64_t sx = dx < 0 ? -1 : 1;
    const std::int64_t sy = dy < 0 ? -1 : 1;
    const std::int64_t ax = dx < 0 ? -dx : dx;
    const std::int64_t ay = dy < 0 ? -dy : dy;
    // On a tie x is the major axis; a diagonal then steps both ways each time, so the choice does
    // not alter its pixels.
    const bool xMajor = ax >= ay;
    const std::int64_t major = xMajor ? ax : ay;
    const std::int64_t minor = xMajor ? ay : ax;
    std::int64_t d = 2 * minor - major;
    // One pixel per step along the major axis, the end left out; a line of no length never enters
    // the loop.
    for (std::int64_t i = 0; i < major; ++i) {
        if (x >= 0 && y >= 0 && x < width && y < height) {
            drawn.insert({static_cast<int>(x), static_cast<int>(y)});
        }
        // Strictly above zero, so a point exactly halfway keeps its row or column. From (0, 0) to
        // (1, 4), d is -2, 0, 2 at the first three pixels; only after the third does x step, and d
        // falls by 8 and rises by 2 to -4, giving (1, 3) as the last pixel.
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
    return drawn;
}

TEST(PixelCanvasClipping, LinesFromFarOutsideDrawThePixelsOfTheWholeLine) {
    // A fixed seed, so that a failing line comes back on the next run with the same standard
    // library.
    std::mt19937 random(20270104);
    for (const int reach : {12, 100, 5000, 3000000}) {
        std::uniform_int_distribution<int> coordinate(-reach, reach);
        for (int n = 0; n < 1000; ++n) {
            // Sides of different lengths, so that a mix-up of width and height in the clipping
            // shows.
            PixelImage image(37, 23, Background);
            PixelCanvas canvas(image.Rows());
            canvas.SetPenColor(Pen);
            // Lines through the image are the ones that matter; half of them start inside.
            const int x0 = n % 2 == 0 ? coordinate(random) : coordinate(random) % 37;
            const int y0 = n % 2 == 0 ? coordinate(random) : coordinate(random) % 23;
            // Every third line ends inside: the remainder by 19 lies in -18 to 18, so x falls in 0
            // to 36, and likewise y in 0 to 22.
            const int x1 = n % 3 == 0 ? 18 + coordinate(random) % 19 : coordinate(random);
            const int y1 = n % 3 == 0 ? 11 + coordinate(random) % 12 : coordinate(random);
            canvas.MoveTo(x0, y0);
            canvas.LineTo(x1, y1);
            Pixels found;
            for (int y = 0; y < image.Height(); ++y) {
                for (int x = 0; x < image.Width(); ++x) {
                    if (image.At(x, y) == Pen) {
                        found.insert({x, y});
                    }
                }
            }
            ASSERT_EQ(found, WholeLineWithin(37, 23, x0, y0, x1, y1))
                << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
        }
    }
}

} // namespace
} // namespace nivex
