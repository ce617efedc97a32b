// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene_digests.h"
#include "scene_picture.h"
#include "snowflake_picture/picture_drawing.h"
#include "snowflake_picture/pixel_image.h"
#include "snowflake/tests/step_seams.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nivex {
namespace {

using testing::Digest;
using testing::DrawWithPicture;
using testing::Red;
using testing::Scene;
using testing::White;

// Checks whole pictures, their labels and the progress of a drawing. Each scene is drawn by
// DrawWithPicture into an image whose digest must equal the one recorded under the scene's name.
// The label tests hand DrawLabels a RecordedLabels, which keeps what was asked of it and answers
// with a fixed width, so that the expected places are plain arithmetic. The last tests refine a
// Snowflake and draw it through DrawPolyline and DrawSnowflake.
class SceneTest : public ::testing::TestWithParam<Scene> {};

// The digests are those of the window's Qt canvas drawing the same scenes.
TEST_P(SceneTest, PixelsAreTheWindowsOwn) {
    const PixelImage image = DrawWithPicture(GetParam());
    const std::uint64_t expected = testing::WindowSceneDigest(GetParam().Name());
    // Zero means that no digest is recorded under this name; stopping here tells that apart from a
    // wrong picture.
    ASSERT_NE(expected, 0u) << "no digest for " << GetParam().Name();
    EXPECT_EQ(Digest(image.Data(), image.Bytes() / sizeof(Pixel)), expected)
        << GetParam().Name();
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneTest, ::testing::ValuesIn(testing::AllScenes()),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             // gtest wants unique names of letters, digits and underscores, which
                             // Name() gives by writing the scale in percent: Avec3Scale125.
                             return info.param.Name();
                         });

// What DrawLabels asked of the front end.
class RecordedLabels : public LabelPainter {
public:
    struct Call {
        int X;
        int Y;
        std::string Text;
        bool operator==(const Call&) const = default;
    };
    explicit RecordedLabels(int width) : width_(width) {}
    int TextWidth(const std::string& text) override {
        measured.push_back(text);
        return width_;
    }
    void TextOut(int x, int y, const std::string& text) override { drawn.push_back({x, y, text}); }

    std::vector<std::string> measured;
    std::vector<Call> drawn;

private:
    int width_;
};

TEST(Labels, StandAtTheFootOfTheSquareTheSidesEndingFifteenPixelsFromItsEdge) {
    RecordedLabels labels(100);
    DrawLabels(labels, 1, 1, 505);
    // The foot is at 505 - 20 = 485. The sides' label starts at 505 - 15 - 100 = 390, and it alone
    // is measured, since the other starts at a fixed 20.
    const std::vector<RecordedLabels::Call> expected{
        {20, 485, "Génération : 1     "}, {390, 485, "Nombre de côtés : 3     "}};
    EXPECT_EQ(labels.drawn, expected);
    EXPECT_EQ(labels.measured, std::vector<std::string>{"Nombre de côtés : 3     "});
}

TEST(Labels, CountThreeSidesPerEdgeWithoutSeparators) {
    EXPECT_EQ(GenerationLabel(9), "Génération : 9     ");
    EXPECT_EQ(SidesLabel(65536), "Nombre de côtés : 196608     ");
    EXPECT_EQ(GenerationLabel(65535), "Génération : 65535     ");
    // Beyond 32 bits, as a generation of 17 and more has.
    EXPECT_EQ(SidesLabel(std::uint64_t{1} << 32), "Nombre de côtés : 12884901888     ");
    EXPECT_EQ(SidesLabel(std::uint64_t{1} << 40), "Nombre de côtés : 3298534883328     ");
}

TEST(Labels, InATinySquareMayStandLeftOfIt) {
    RecordedLabels labels(100);
    DrawLabels(labels, 2, 4, 10);
    ASSERT_EQ(labels.drawn.size(), 2u);
    EXPECT_EQ(labels.drawn[0].Y, -10);
    // Nothing holds the label within the square: 10 - 15 - 100 gives -105.
    EXPECT_EQ(labels.drawn[1].X, 10 - 15 - 100);
}

TEST(Polyline, ReportsItsSegmentsAndStopsWhenCancelled) {
    Snowflake model;
    model.SetThreadCount(1);
    model.BuildTriangle(505);
    // Eight refinements take the triangle to generation 9: 4^8 = 65536 sides per edge, 196608
    // segments, enough for several chunks.
    for (int i = 0; i < 8; ++i) {
        model.NextGeneration();
    }
    PixelImage image(505, 505, White);
    PixelCanvas canvas(image.Rows());
    canvas.SetPenColor(Red);

    StepControl whole;
    DrawPolyline(canvas, model.FirstVertex(), &whole);
    // Reported in chunks: all of them but the last, partial one.
    const std::uint64_t segments = 3 * model.SidesPerEdge();
    EXPECT_LE(whole.Done(), segments);
    EXPECT_GT(whole.Done() + (1 << 16), segments);

    StepControl cancelled;
    // One unit is already passed by the first report, so the drawing stops with exactly one chunk
    // of 65536 counted.
    const seams::CancelAt cancelCancelled(cancelled, 1);
    EXPECT_THROW(DrawPolyline(canvas, model.FirstVertex(), &cancelled), StepCancelled);
    EXPECT_EQ(cancelled.Done(), std::uint64_t{1} << 16);
}

TEST(Snowflake, DrawsTheCurveThenTheLabelsOverIt) {
    Snowflake model;
    model.BuildTriangle(505);
    model.NextGeneration();
    PixelImage image(505, 505, White);
    PixelCanvas canvas(image.Rows());
    canvas.SetPenColor(Red);
    RecordedLabels labels(80);
    DrawSnowflake(SquareCanvas{canvas, &labels}, model, model.FirstVertex(), 2, 505);
    EXPECT_EQ(image.At(50, 369), Red);
    ASSERT_EQ(labels.drawn.size(), 2u);
    EXPECT_EQ(labels.drawn[0].Text, "Génération : 2     ");
    // One refinement makes four sides of each of the triangle's three: 12.
    EXPECT_EQ(labels.drawn[1].Text, "Nombre de côtés : 12     ");
}

} // namespace
} // namespace nivex
