// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene_digests.h"
#include "scene_picture.h"
#include "snowflake_window/canvas.h"
#include "snowflake_window/pixel_rounding.h"
#include "snowflake_window/snowflake_drawing.h"

#include <QFont>
#include <QImage>
#include <QtMath>
#include <gtest/gtest.h>
#include <vector>

namespace nivex {
namespace {

using testing::DrawWithPicture;
using testing::Scene;

// Holds the picture's own drawing to Qt's, pixel for pixel. QtSceneTest draws each scene on a
// TCanvas and with DrawWithPicture, counts the pixels that differ, then compares the Qt image's
// digest with the recorded one, so a change in Qt's own output shows up apart from a mismatch
// between the two. WindowDrawingTest does the same with DrawSnowflake, which also writes labels,
// and so compares only the rows above them. Both start from a white image of the scene's device
// size and the same colours.
QImage Blank(const Scene& scene) {
    QImage image(scene.Device(), scene.Device(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scene.Scale);
    image.fill(Qt::white);
    return image;
}

void UseWindowColours(TCanvas& canvas) {
    canvas.SetPenColor(Qt::red);
    canvas.SetBrushColor(Qt::white);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    canvas.SetFont(font, Qt::black);
}

// The scene on the window's canvas, its lines as the window's drawing rounds them, without
// the labels.
QImage DrawWithQt(const Scene& scene) {
    TCanvas canvas;
    canvas.SetImage(Blank(scene));
    UseWindowColours(canvas);
    struct Draw {
        TCanvas& canvas;
        void Clear() const { ClearSquare(canvas, 505); }
        void Curve(const TVertex* first) const {
            // Coordinates are scaled before they are rounded. At scale 1.5 a base at 368.874 goes
            // to row 553; rounded first, it would be 369 * 1.5 = 553.5 and land on row 554.
            const double s = canvas.Scale();
            canvas.MoveTo(RoundToPixel(first->X * s), RoundToPixel(first->Y * s));
            for (const TVertex* v = first->Next; v != nullptr; v = v->Next) {
                canvas.LineTo(RoundToPixel(v->X * s), RoundToPixel(v->Y * s));
            }
        }
    };
    DrawScene(scene, Draw{canvas});
    return canvas.Image();
}

std::uint64_t DigestOf(const QImage& image) {
    std::vector<Pixel> pixels;
    for (int y = 0; y < image.height(); ++y) {
        // Rows are read through constScanLine, so just width() pixels of each enter the digest,
        // whatever the image's stride.
        const auto* row = reinterpret_cast<const Pixel*>(image.constScanLine(y));
        pixels.insert(pixels.end(), row, row + image.width());
    }
    return testing::Digest(pixels.data(), pixels.size());
}

class QtSceneTest : public ::testing::TestWithParam<Scene> {};

TEST_P(QtSceneTest, PictureDrawsTheQtCanvasPixelForPixel) {
    const QImage qt = DrawWithQt(GetParam());
    const PixelImage picture = DrawWithPicture(GetParam());
    // The sizes must agree before the loops, which index the picture by the Qt image's bounds.
    ASSERT_EQ(qt.width(), picture.Width());
    ASSERT_EQ(qt.height(), picture.Height());
    int differing = 0;
    for (int y = 0; y < qt.height(); ++y) {
        for (int x = 0; x < qt.width(); ++x) {
            differing += qt.pixel(x, y) != picture.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    // On failure the message prints the digest as a table row, in the form the entries of
    // WindowSceneDigest have.
    EXPECT_EQ(DigestOf(qt), testing::WindowSceneDigest(GetParam().Name()))
        << "{\"" << GetParam().Name() << "\", 0x" << std::hex << DigestOf(qt) << "u},";
}

INSTANTIATE_TEST_SUITE_P(Scenes, QtSceneTest, ::testing::ValuesIn(testing::AllScenes()),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             return info.param.Name();
                         });

std::vector<Scene> SansScenes() {
    std::vector<Scene> scenes = testing::AllScenes();
    std::erase_if(scenes, [](const Scene& s) { return s.Drawn != testing::Mode::Sans; });
    return scenes;
}

// The window's own drawing, labels and all, in mode Sans (mode Avec draws through the same
// lines): above the labels, the picture's.
class WindowDrawingTest : public ::testing::TestWithParam<Scene> {};

TEST_P(WindowDrawingTest, ShowsThePicturesCurveAboveTheLabels) {
    Snowflake model;
    model.BuildTriangle(505);
    // BuildTriangle leaves the model at generation 1, so a scene of generation 1 takes no step
    // here.
    while (model.Generation() < GetParam().Generation) {
        model.NextGeneration();
    }
    TCanvas canvas;
    canvas.SetImage(Blank(GetParam()));
    UseWindowColours(canvas);
    ClearSquare(canvas, 505);
    DrawSnowflake(canvas, model, model.FirstVertex(), model.Generation(), 505);

    const PixelImage picture = DrawWithPicture(GetParam());
    // The last row compared ends at 484 of the square, scaled: 605 device rows at 1.25, 726 at
    // 1.5. The labels' text is placed from 485 down.
    const int aboveLabels = qFloor(484 * GetParam().Scale);
    int differing = 0;
    for (int y = 0; y < aboveLabels; ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            differing += canvas.Image().pixel(x, y) != picture.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, WindowDrawingTest, ::testing::ValuesIn(SansScenes()),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             return info.param.Name();
                         });

} // namespace
} // namespace nivex
