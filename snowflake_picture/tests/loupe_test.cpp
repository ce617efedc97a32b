// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/floating_environment.h"
#include "snowflake/snowflake.h"
#include "snowflake/step_control.h"
#include "snowflake_picture/loupe.h"
#include "snowflake_picture/picture_drawing.h"
#include "snowflake_picture/pixel_image.h"
#include "snowflake_picture/pixel_rounding.h"
#include "snowflake_picture/snowflake_commands.h"
#include "snowflake_picture/vertex_tree.h"
#include "snowflake/tests/step_seams.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nivex {
namespace {

// Checks the loupe pixel for pixel against the square drawn by plainer means, then its progress
// control, its magnifications, its texts and the arithmetic of its view. A drawing test builds a
// model with ModelAt, places a LoupeView, renders it through DrawnLoupe and counts the pixels that
// differ from a reference: the square's own Repaint, a walk of the vertex list, or a cut from the
// whole square. The references use the same Red pen and White brush as DrawnLoupe, so a difference
// comes from the geometry or from the colour outside the square. Tests that build a model call
// x87::SetUpThread first on their thread.
constexpr Pixel Red = 0xffff0000u;
constexpr Pixel White = 0xffffffffu;
constexpr Pixel Grey = 0xff808080u;

// Starts from the triangle, generation 1, and refines until the generation asked for, so the cost
// grows fourfold with each generation. The model is the caller's and is returned only to allow
// chaining.
Snowflake& ModelAt(Snowflake& model, std::uint16_t boxSize, int generation) {
    model.SetThreadCount(1);
    model.BuildTriangle(boxSize);
    while (model.Generation() < generation) {
        model.NextGeneration();
    }
    return model;
}

// The image starts at 0, a value that is none of Red, White and Grey, so a pixel that DrawLoupe
// leaves unpainted shows up as a difference from a reference.
PixelImage DrawnLoupe(const LoupeView& view, const Snowflake& model, unsigned threads = 1,
                      Pixel outside = Grey, LoupeDrawCounts* counts = nullptr) {
    PixelImage image(view.Width(), view.Height(), 0);
    PixelCanvas canvas(image.Rows());
    canvas.SetPenColor(Red);
    canvas.SetBrushColor(White);
    const LoupeDrawCounts drawn = DrawLoupe(canvas, view, model, {outside}, threads);
    if (counts != nullptr) {
        *counts = drawn;
    }
    return image;
}

// The reference by the canvas rules alone: the square's box and every segment of the list, each
// vertex rounded at the view's scale and shifted by the view's origin, in a canvas of device
// pixels over the view.
PixelImage ReferenceByWalk(const LoupeView& view, const Snowflake& model, Pixel outside = Grey) {
    PixelImage image(view.Width(), view.Height(), outside);
    PixelCanvas canvas(image.Rows());
    canvas.SetPenColor(Red);
    canvas.SetBrushColor(White);
    const double s = view.Scale();
    const auto side = static_cast<std::int64_t>(RoundToPixel(view.BoxSize() * s));
    // The view's origin is subtracted from both corners, so they fall outside the image when the
    // view lies inside the square; the canvas has to clip them.
    canvas.Rectangle(static_cast<int>(-view.Left()), static_cast<int>(-view.Top()),
                     static_cast<int>(side - view.Left()), static_cast<int>(side - view.Top()));
    bool first = true;
    for (const TVertex* v = model.FirstVertex(); v != nullptr; v = v->Next) {
        // Rounding comes before the shift by the origin, as halves go to the even pixel: 100.5
        // rounds to 100 and, less an origin of 1, gives 99, while shifting first would round 99.5
        // to 100.
        const PixelPoint p = PixelPoint::Round(v->X * s, v->Y * s);
        const int x = static_cast<int>(p.X() - view.Left());
        const int y = static_cast<int>(p.Y() - view.Top());
        if (first) {
            canvas.MoveTo(x, y);
            first = false;
        } else {
            canvas.LineTo(x, y);
        }
    }
    return image;
}

// The other reference: the square drawn whole at the view's scale, as the square's own picture
// is (ClearSquare and DrawPolyline at that scale), and cut out where the view lies.
PixelImage ReferenceByCrop(const LoupeView& view, const Snowflake& model, Pixel outside = Grey) {
    // Holds the square at full size, side by side pixels, so the memory grows with the square of
    // the scale; callers keep to small scales.
    const int side = RoundToPixel(view.BoxSize() * view.Scale());
    PixelImage whole(side, side, outside);
    // This canvas scales by itself, so the box and the vertices are passed in model coordinates,
    // unlike in ReferenceByWalk, which scales them by hand.
    PixelCanvas canvas(whole.Rows(), view.Scale());
    canvas.SetPenColor(Red);
    canvas.SetBrushColor(White);
    ClearSquare(canvas, view.BoxSize());
    DrawPolyline(canvas, model.FirstVertex());
    PixelImage image(view.Width(), view.Height(), outside);
    for (int y = 0; y < view.Height(); ++y) {
        for (int x = 0; x < view.Width(); ++x) {
            const std::int64_t wx = x + view.Left();
            const std::int64_t wy = y + view.Top();
            // A view may reach past the square on any side; those pixels keep the outside colour
            // that the image was filled with.
            if (wx >= 0 && wy >= 0 && wx < side && wy < side) {
                image.Data()[y * view.Width() + x] =
                    whole.At(static_cast<int>(wx), static_cast<int>(wy));
            }
        }
    }
    return image;
}

// The loops run over the size of a, so b must be at least as wide and as high.
int Differences(const PixelImage& a, const PixelImage& b) {
    int differ = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            differ += a.At(x, y) != b.At(x, y) ? 1 : 0;
        }
    }
    return differ;
}

int CountOf(const PixelImage& image, Pixel colour) {
    int count = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            count += image.At(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// A point of the curve: where segment i of the current generation starts.
Point OnTheCurve(const Snowflake& model, std::uint64_t i) {
    // Generation N has 3 × 4^(N−1) segments, and i must stay below that: generation 12 has
    // 12582912, enough for the 9000000 used in the cases.
    const TVertex* v = VertexTree(model).SegmentStart(i);
    return {v->X, v->Y};
}

struct SquareCase {
    int Generation;
    double Scale;
};

class LoupeAtOne : public ::testing::TestWithParam<SquareCase> {};

// Magnification 1 over the whole square: the square's own picture, cleared then drawn (labels
// aside), at the screen's scale.
TEST_P(LoupeAtOne, IsTheSquaresOwnPicture) {
    x87::SetUpThread();
    Snowflake model;
    ModelAt(model, 505, GetParam().Generation);
    const double scale = GetParam().Scale;
    // Rounded up so that the whole square fits: 505 × 1.25 = 631.25 gives 632 pixels for a box of
    // 631. White is therefore passed as the outside colour below, to match the blank picture
    // around the box.
    const int device = static_cast<int>(std::ceil(505 * scale));
    PixelImage square(device, device, White);
    PixelCanvas canvas(square.Rows(), scale);
    canvas.SetPenColor(Red);
    canvas.SetBrushColor(White);
    Repaint(model, SquareCanvas{canvas, nullptr}, {505, true}, nullptr);

    LoupeView view(505, device, device, scale);
    // A view opens at magnification 2. The origin is set last, since changing the magnification
    // can move it.
    view.SetMagnification(1, 0, 0);
    view.SetOrigin(0, 0);
    ASSERT_EQ(view.Left(), 0);
    ASSERT_EQ(view.Top(), 0);
    EXPECT_EQ(Differences(DrawnLoupe(view, model, 1, White), square), 0);
    // The number of threads must not change a single pixel, even where pieces drawn by different
    // threads meet.
    EXPECT_EQ(Differences(DrawnLoupe(view, model, 4, White), square), 0);
}

INSTANTIATE_TEST_SUITE_P(Generations, LoupeAtOne,
                         ::testing::Values(SquareCase{1, 1.0}, SquareCase{3, 1.0},
                                           SquareCase{6, 1.0}, SquareCase{9, 1.0},
                                           SquareCase{10, 1.0}, SquareCase{4, 1.25},
                                           SquareCase{9, 1.5}, SquareCase{8, 2.0}),
                         [](const ::testing::TestParamInfo<SquareCase>& info) {
                             // Test names take no decimal point, so the scale is written in
                             // hundredths: 1.25 becomes 125.
                             return "Generation" + std::to_string(info.param.Generation) + "Scale" +
                                    std::to_string(std::lround(info.param.Scale * 100));
                         });

TEST(LoupeAtOne, CentredOnTheSquareShowsItAsItIs) {
    LoupeView view(505, 505, 505);
    // Half of 505 is 252.5, both the middle of the view and that of the square at this scale, so
    // the origin falls exactly on 0.
    view.SetMagnification(1, 252.5, 252.5);
    view.CentreOn(252.5, 252.5);
    EXPECT_EQ(view.Left(), 0);
    EXPECT_EQ(view.Top(), 0);
}

// The loupe as it opens, at 2 and centred, its view the square's size on a screen of any scale:
// one step out about its centre, it is the square as it is.
TEST(LoupeAtOne, ZoomedOutFromTheOpeningViewShowsTheSquareAsItIs) {
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        // An odd and an even side: at 1.25, 505 gives 631.25, rounded up to 632, so the centres of
        // view and square differ by a fraction of a pixel, while 504 gives exactly 630. The origin
        // has to come out as 0 in both.
        for (const std::uint16_t box : {std::uint16_t{505}, std::uint16_t{504}}) {
            const int device = static_cast<int>(std::ceil(box * scale));
            LoupeView view(box, device, device, scale);
            ASSERT_EQ(view.Magnification(), 2);
            view.ZoomAtCentre(-1);
            ASSERT_EQ(view.Magnification(), 1);
            EXPECT_EQ(view.Left(), 0) << "scale " << scale << ", box " << box;
            EXPECT_EQ(view.Top(), 0) << "scale " << scale << ", box " << box;
        }
    }
}

struct MagnifiedCase {
    int Generation;
    // Should be one of LoupeMagnifications(): SetMagnification replaces other values, as 100 by
    // 81, and the references follow view.Scale(), so the case would pass at a magnification other
    // than the one in its name.
    int Magnification;
    std::uint64_t Segment; // the view is centred on where it starts
    int Width;
    int Height;
    double Scale;
};

class LoupeMagnified : public ::testing::TestWithParam<MagnifiedCase> {};

// Centring on a vertex puts part of the curve in the view; the count of red pixels at the end
// guards against two images that agree only because both are plain background.
TEST_P(LoupeMagnified, IsTheSquareDrawnAtItsScaleCutOut) {
    x87::SetUpThread();
    const MagnifiedCase& c = GetParam();
    Snowflake model;
    ModelAt(model, 505, c.Generation);
    LoupeView view(505, c.Width, c.Height, c.Scale);
    view.SetMagnification(c.Magnification, 0, 0);
    const Point at = OnTheCurve(model, c.Segment);
    view.CentreOn(at.X, at.Y);
    const PixelImage loupe = DrawnLoupe(view, model);
    EXPECT_EQ(Differences(loupe, ReferenceByWalk(view, model)), 0);
    // The whole square is drawn only up to 1600 pixels a side: 505 × 3 = 1515 is compared, 505 × 9
    // = 4545 is not. Larger scales rest on the walk alone.
    if (505 * view.Scale() <= 1600) {
        EXPECT_EQ(Differences(loupe, ReferenceByCrop(view, model)), 0);
    }
    EXPECT_EQ(Differences(DrawnLoupe(view, model, 5), loupe), 0);
    // Some curve in the view.
    EXPECT_GT(CountOf(loupe, Red), 10);
}

INSTANTIATE_TEST_SUITE_P(Views, LoupeMagnified,
                         ::testing::Values(MagnifiedCase{6, 2, 0, 300, 200, 1.0},
                                           MagnifiedCase{9, 2, 1000, 400, 300, 1.0},
                                           MagnifiedCase{9, 3, 40000, 257, 311, 1.0},
                                           MagnifiedCase{8, 3, 7, 200, 200, 1.0},
                                           MagnifiedCase{10, 9, 300000, 256, 256, 1.0},
                                           MagnifiedCase{10, 81, 123456, 320, 240, 1.0},
                                           MagnifiedCase{10, 64, 200000, 333, 199, 1.25},
                                           MagnifiedCase{7, 729, 555, 256, 256, 1.0},
                                           MagnifiedCase{3, 4096, 5, 256, 256, 1.0},
                                           MagnifiedCase{1, 4096, 1, 300, 300, 1.0},
                                           MagnifiedCase{11, 4096, 2000000, 256, 256, 2.0},
                                           MagnifiedCase{12, 2187, 9000000, 200, 160, 1.0}),
                         [](const ::testing::TestParamInfo<MagnifiedCase>& info) {
                             // The size and the segment are not in the name, so a new case must
                             // differ from the others in generation, magnification or scale, as
                             // names within a suite have to be unique.
                             return "Generation" + std::to_string(info.param.Generation) + "Times" +
                                    std::to_string(info.param.Magnification) + "Scale" +
                                    std::to_string(std::lround(info.param.Scale * 100));
                         });

TEST(LoupeMagnified, ShowsOutsideTheSquareAndItsFrame) {
    x87::SetUpThread();
    Snowflake model;
    ModelAt(model, 505, 4);
    LoupeView view(505, 200, 200);
    view.SetMagnification(8, 0, 0);
    // A negative origin starts the view 50 pixels before the square, so the frame's corner is at
    // pixel (50, 50), the inside begins at (51, 51) and (10, 10) is outside.
    view.SetOrigin(-50, -50);
    const PixelImage loupe = DrawnLoupe(view, model);
    EXPECT_EQ(loupe.At(10, 10), Grey);
    EXPECT_EQ(loupe.At(50, 50), Red);
    EXPECT_EQ(loupe.At(120, 50), Red);
    EXPECT_EQ(loupe.At(51, 51), White);
    EXPECT_EQ(Differences(loupe, ReferenceByWalk(view, model)), 0);
}

TEST(LoupeMagnified, LooksAtFarFewerPiecesThanTheListHas) {
    x87::SetUpThread();
    Snowflake model;
    ModelAt(model, 505, 11);
    LoupeView view(505, 256, 256);
    view.SetMagnification(729, 0, 0);
    const Point at = OnTheCurve(model, 1000000);
    view.CentreOn(at.X, at.Y);
    LoupeDrawCounts counts;
    DrawnLoupe(view, model, 1, Grey, &counts);
    EXPECT_GT(counts.Drawn, 100u);
    // Generation 11 has 3145728 segments, so at most 31456 pieces may be visited: parts of the
    // curve outside the view have to be dropped in large pieces, not segment by segment.
    EXPECT_LT(counts.Visited, 3 * model.SidesPerEdge() / 100);
    // At magnification 1, pieces within one pixel are left alone: far fewer than the segments.
    LoupeView whole(505, 505, 505);
    whole.SetMagnification(1, 0, 0);
    whole.SetOrigin(0, 0);
    DrawnLoupe(whole, model, 1, Grey, &counts);
    // The second drawing has overwritten the counts. Here the whole curve is in view, so the
    // saving comes from small pieces alone and the bound is looser, a tenth of the segments.
    EXPECT_LT(counts.Visited, 3 * model.SidesPerEdge() / 10);
}

TEST(LoupeControl, StopsWhenCancelled) {
    x87::SetUpThread();
    Snowflake model;
    ModelAt(model, 505, 9);
    LoupeView view(505, 505, 505);
    view.SetMagnification(1, 0, 0);
    PixelImage image(505, 505, 0);
    PixelCanvas canvas(image.Rows());
    StepControl control;
    // Bound to this control only; the drawing that must run to its end gets a control of its own,
    // on the same canvas that the cancelled one used.
    const seams::CancelAt controlCancel(control, 1);
    EXPECT_THROW(DrawLoupe(canvas, view, model, {Grey}, 3, &control), StepCancelled);
    StepControl whole;
    DrawLoupe(canvas, view, model, {Grey}, 3, &whole);
    EXPECT_GT(whole.Done(), 0u);
}

TEST(LoupeMagnifications, GoFromOneToFourThousandNinetySixByPowersOfTwoAndThree) {
    const std::span<const int> list = LoupeMagnifications();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), 1);
    EXPECT_EQ(list[1], 2);
    EXPECT_EQ(list.back(), LoupeMaxMagnification);
    for (std::size_t i = 1; i < list.size(); ++i) {
        // Strictly rising, so the list has no duplicates and a zoom step always changes the
        // magnification, except at the ends.
        EXPECT_LT(list[i - 1], list[i]);
        // Dividing out every 2 and then every 3 leaves 1 only if there is no other prime factor:
        // 81 comes down to 1, while 10 would leave 5.
        int m = list[i];
        while (m % 2 == 0) {
            m /= 2;
        }
        while (m % 3 == 0) {
            m /= 3;
        }
        EXPECT_EQ(m, 1) << list[i];
    }
    for (const int m : {81, 729, 2187, 1024}) {
        EXPECT_NE(std::find(list.begin(), list.end(), m), list.end()) << m;
    }
}

TEST(ShownGeneration, IsTheGenerationLessTheMagnificationsLogarithmInBaseThree) {
    EXPECT_EQ(ShownGeneration(12, 81), 8);
    EXPECT_TRUE(ShowsExactGeneration(81));
    EXPECT_EQ(ShownGeneration(12, 1), 12);
    EXPECT_EQ(ShownGeneration(12, 3), 11);
    EXPECT_EQ(ShownGeneration(12, 2187), 5);
    // log3 2 = 0.63, log3 4 = 1.26, log3 8 = 1.89, log3 4096 = 7.57.
    EXPECT_EQ(ShownGeneration(12, 2), 11);
    // The result is the nearest whole number, not the one below: 12 − 1.26 = 10.74 gives 11, 12 −
    // 1.89 = 10.11 gives 10 and 12 − 7.57 = 4.43 gives 4.
    EXPECT_EQ(ShownGeneration(12, 4), 11);
    EXPECT_EQ(ShownGeneration(12, 8), 10);
    EXPECT_EQ(ShownGeneration(12, 4096), 4);
    EXPECT_FALSE(ShowsExactGeneration(4096));
    // 81 is 3 to the power 4, so 2 − 4 = −2: the number is not held at 1, which lets the text tell
    // sides longer than the triangle's.
    EXPECT_EQ(ShownGeneration(2, 81), -2);
}

TEST(LoupeTexts, NameTheMagnificationAndTheGenerationShown) {
    LoupeView view(505, 300, 300);
    view.SetMagnification(81, 0, 0);
    EXPECT_EQ(view.MagnificationText(), "×81");
    EXPECT_EQ(view.ShownGenerationText(12), "côtés de la génération 8");
    view.SetMagnification(4096, 0, 0);
    // 4096 is not a power of 3, so the text says "proches de"; 81 and 1, which are, get the exact
    // wording.
    EXPECT_EQ(view.ShownGenerationText(12), "côtés proches de la génération 4");
    EXPECT_EQ(view.ShownGenerationText(3), "côtés plus longs que ceux du triangle");
    view.SetMagnification(1, 0, 0);
    EXPECT_EQ(view.ShownGenerationText(5), "côtés de la génération 5");
}

TEST(LoupeView, ZoomKeepsThePointUnderTheAnchor) {
    LoupeView view(505, 400, 300);
    view.SetMagnification(4, 0, 0);
    view.CentreOn(200, 150);
    const Point before = view.ToModel(100.5, 80.5);
    view.Zoom(3, 100.5, 80.5);
    EXPECT_EQ(view.Magnification(), 16);
    const Point after = view.ToModel(100.5, 80.5);
    // The tolerance is one device pixel at magnification 16, as the anchor can be kept only to the
    // pixel when the origin is whole.
    EXPECT_NEAR(after.X, before.X, 1.0 / 16);
    EXPECT_NEAR(after.Y, before.Y, 1.0 / 16);
    // Steps beyond either end of the list stop at its last or first magnification.
    view.Zoom(100, 0, 0);
    EXPECT_EQ(view.Magnification(), 4096);
    view.Zoom(-100, 0, 0);
    EXPECT_EQ(view.Magnification(), 1);
    view.SetMagnification(100, 0, 0);
    EXPECT_EQ(view.Magnification(), 81);
}

TEST(LoupeView, CentreStaysWithinTheSquare) {
    LoupeView view(505, 400, 300);
    view.SetMagnification(2, 0, 0);
    // A positive pan drags the picture right and down, so the centre moves towards 0. It is the
    // centre that is held within the square, so the view itself can still reach outside.
    view.Pan(100000, 100000);
    EXPECT_NEAR(view.Centre().X, 0, 1);
    EXPECT_NEAR(view.Centre().Y, 0, 1);
    view.Pan(-10000000, -10000000);
    EXPECT_NEAR(view.Centre().X, 505, 1);
    EXPECT_NEAR(view.Centre().Y, 505, 1);
    view.CentreOn(100, 200);
    view.Pan(-20, 10);
    // At magnification 2, 20 pixels are 10 model units: 100 + 20 / 2 = 110, and 200 − 10 / 2 = 195
    // on the other axis.
    EXPECT_NEAR(view.Centre().X, 110, 0.5);
    EXPECT_NEAR(view.Centre().Y, 195, 0.5);
}

TEST(LoupeView, ToViewRoundsAsTheDrawing) {
    LoupeView view(505, 400, 300);
    view.SetMagnification(8, 0, 0);
    view.SetOrigin(100, 200);
    // Scaled, rounded, then shifted by the origin: 20 × 8 − 100 = 60 and 30 × 8 − 200 = 40.
    EXPECT_EQ(view.ToView(20.0, 30.0), (PenPosition{60, 40}));
    // 12.5625 * 8 = 100.5, which rounds to even.
    EXPECT_EQ(view.ToView(12.5625, 25.0), (PenPosition{0, 0}));
}

TEST(LoupeView, ResizeKeepsTheCentre) {
    LoupeView view(505, 400, 300);
    view.SetMagnification(27, 0, 0);
    view.CentreOn(123.25, 321.75);
    view.Resize(640, 480, 1.5);
    EXPECT_NEAR(view.Centre().X, 123.25, 1.0 / 27);
    EXPECT_NEAR(view.Centre().Y, 321.75, 1.0 / 27);
    // The new screen scale multiplies the magnification, which the resize keeps: 27 × 1.5 = 40.5
    // device pixels per model unit.
    EXPECT_EQ(view.Scale(), 27 * 1.5);
}

} // namespace
} // namespace nivex
