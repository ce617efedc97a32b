// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene_digests.h"
#include "picture_scenes.h"
#include "snowflake/available_memory.h"
#include "snowflake/tests/model_fixture.h"
#include "snowflake_picture/square_commands.h"

#include <gtest/gtest.h>
#include <new>
#include <string>
#include <vector>

namespace nivex {
namespace {

using testing::CaptureModel;
using testing::Red;
using testing::White;

// Checks the commands that take a whole Square, with its picture, colours and mode, and return the
// new picture instead of drawing on a canvas given to them. The model is changed in place, while
// the fixture stores the returned picture in the Square itself, so a command that throws leaves
// the old one there. Finished pictures are compared by digest with the window's recorded scenes.
// Cancelled and refused commands must leave the model equal to a capture taken before, and
// progress must stay within the units announced.
std::uint64_t DigestOf(const PixelImage& image) {
    return testing::Digest(image.Data(), image.Bytes() / sizeof(Pixel));
}

std::uint64_t WindowDigest(const char* mode, int generation) {
    return testing::WindowSceneDigest(mode + std::to_string(generation) + "Scale100");
}

// The square as the window starts: 505 pixels, white, drawn in red, mode Sans; its first
// picture is the first repaint's.
class SquareCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        model_.SetThreadCount(2);
        model_.BuildTriangle(505);
        square_.BoxSize = 505;
        // Redraw is handed the whole Square, so its size, blank picture and colours are filled in
        // first.
        square_.Picture = PixelImage(505, 505, White);
        square_.Pen = Red;
        square_.Brush = White;
        StepControl control;
        square_.Picture = Redraw(model_, square_, control);
    }

    void Next() {
        StepControl control;
        square_.Picture = DrawNextGeneration(model_, square_, control);
    }

    // From generation 9 on, a drawing looks at its control a few times.
    void AdvanceTo(int generation) {
        while (model_.Generation() < generation) {
            Next();
        }
    }

    Snowflake model_;
    Square square_;
};

TEST_F(SquareCommandsTest, SuivantDrawsEachGenerationAsTheWindowDoesInBothModes) {
    EXPECT_EQ(DigestOf(square_.Picture), WindowDigest("Sans", 1));
    for (int generation = 2; generation <= 4; ++generation) {
        Next();
        EXPECT_EQ(DigestOf(square_.Picture), WindowDigest("Sans", generation));
    }
    square_.ClearBeforeDraw = false;
    StepControl control;
    model_.BuildTriangle(505);
    // The Square still holds generation 4 of mode Sans here. The Avec digests below can match only
    // if this redraw wipes it, after which the curves pile up from generation 1.
    square_.Picture = Redraw(model_, square_, control);
    for (int generation = 2; generation <= 5; ++generation) {
        Next();
        EXPECT_EQ(DigestOf(square_.Picture), WindowDigest("Avec", generation));
    }
}

TEST_F(SquareCommandsTest, PrecedentClearsEvenInModeAvec) {
    square_.ClearBeforeDraw = false;
    Next();
    Next();
    StepControl control;
    const auto picture = DrawPreviousGeneration(model_, square_, control);
    // The result is optional, so it has to be checked before it is read below.
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(model_.Generation(), 2);
    EXPECT_EQ(DigestOf(*picture), WindowDigest("Sans", 2));
}

TEST_F(SquareCommandsTest, PrecedentAtGenerationOneDrawsNothing) {
    const auto before = CaptureModel(model_);
    StepControl control;
    EXPECT_FALSE(DrawPreviousGeneration(model_, square_, control).has_value());
    EXPECT_EQ(CaptureModel(model_), before);
    // No unit was counted: the command returned before doing any of its work.
    EXPECT_EQ(control.Done(), 0u);
}

TEST_F(SquareCommandsTest, RestartGoesBackToTheTriangleKeepingModeAndColours) {
    square_.ClearBeforeDraw = false;
    // Four steps from generation 1 reach 5, so the restart has several curves of mode Avec to
    // clear.
    for (int i = 0; i < 4; ++i) {
        Next();
    }
    StepControl control;
    const PixelImage picture = Restart(model_, square_, control);
    EXPECT_EQ(model_.Generation(), 1);
    EXPECT_EQ(model_.SidesPerEdge(), 1u);
    EXPECT_EQ(DigestOf(picture), WindowDigest("Sans", 1));
}

TEST_F(SquareCommandsTest, RedrawTakesTheSquaresColours) {
    Next();
    // Neither colour is the fixture's red or white, so pixels left from the earlier picture cannot
    // pass for new ones.
    square_.Pen = 0xff0000ffu;
    square_.Brush = 0xff00ff00u;
    StepControl control;
    const PixelImage picture = Redraw(model_, square_, control);
    EXPECT_EQ(picture.At(0, 0), square_.Pen);
    EXPECT_EQ(picture.At(50, 369), square_.Pen);
    EXPECT_EQ(picture.At(252, 200), square_.Brush);
}

// Cancelled after that many units: within the refinement, or within the drawing after it.
class CancelledSuivantTest : public SquareCommandsTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(CancelledSuivantTest, LeavesTheModelAsItWasAndGivesTheMemoryBack) {
    AdvanceTo(9);
    const auto before = CaptureModel(model_);
    const std::size_t storage = model_.Storage().Capacity();
    // The sides of the current generation: 3 * 65536 = 196608 at generation 9.
    const std::uint64_t segments = 3 * model_.SidesPerEdge();
    StepControl control;
    // One unit stops the command in the refinement. The other limit, 196609, is one more than the
    // refinement is taken to count, one unit a side, so it is reached in the drawing.
    control.CancelAt(std::string(GetParam()) == "Refining" ? 1 : segments + 1);
    EXPECT_THROW(DrawNextGeneration(model_, square_, control), StepCancelled);
    EXPECT_EQ(CaptureModel(model_), before);
    EXPECT_EQ(model_.Storage().Capacity(), storage);
    // CommandUnits is asked after the cancel, which gives the right total only because the model
    // is back at generation 9.
    EXPECT_LE(control.Done(), CommandUnits(SquareCommand::Next, model_));
}

INSTANTIATE_TEST_SUITE_P(While, CancelledSuivantTest, ::testing::Values("Refining", "Drawing"));

TEST_F(SquareCommandsTest, CancelledPrecedentLeavesTheModelAsItWas) {
    // The step back draws generation 9, which is large enough for the drawing to look at its
    // control.
    AdvanceTo(10);
    const auto before = CaptureModel(model_);
    StepControl control;
    control.CancelAt(1);
    EXPECT_THROW(DrawPreviousGeneration(model_, square_, control), StepCancelled);
    EXPECT_EQ(CaptureModel(model_), before);
}

TEST_F(SquareCommandsTest, SuivantThatDoesNotFitIsRefusedWithTheModelUntouched) {
    Next();
    const auto before = CaptureModel(model_);
    SetMemoryProbe([]() -> std::optional<std::uint64_t> { return std::uint64_t{1} << 20; });
    StepControl control;
    EXPECT_THROW(DrawNextGeneration(model_, square_, control), std::bad_alloc);
    // The probe is global, so it is put back before the next test can meet its 1 MiB limit.
    SetMemoryProbe(nullptr);
    EXPECT_EQ(CaptureModel(model_), before);
}

TEST_F(SquareCommandsTest, ProgressStaysWithinTheUnitsOfEachCommand) {
    AdvanceTo(9);
    StepControl next;
    // The units depend on the model's generation, so they are asked for before the command changes
    // it.
    const std::uint64_t nextUnits = CommandUnits(SquareCommand::Next, model_);
    square_.Picture = DrawNextGeneration(model_, square_, next);
    EXPECT_LE(next.Done(), nextUnits);
    // The lower bound keeps the announced total honest: one far too large would pass the check
    // above while progress hardly moved.
    EXPECT_GT(next.Done(), nextUnits / 2);
    StepControl back;
    const std::uint64_t backUnits = CommandUnits(SquareCommand::Previous, model_);
    ASSERT_TRUE(DrawPreviousGeneration(model_, square_, back).has_value());
    EXPECT_LE(back.Done(), backUnits);
}

// Notes each label as "text@x,y" instead of drawing it, with a fixed width so that the positions
// depend on no font.
class RecordedLabels : public LabelPainter {
public:
    int TextWidth(const std::string&) override { return 120; }
    void TextOut(int x, int y, const std::string& text) override {
        drawn.push_back(text + "@" + std::to_string(x) + "," + std::to_string(y));
    }
    std::vector<std::string> drawn;
};

TEST_F(SquareCommandsTest, LabelsShowTheModelsGeneration) {
    Next();
    Next();
    RecordedLabels labels;
    DrawSquareLabels(labels, model_, square_);
    // The commands above were given no painter, so the record holds just these two labels, and
    // their order is checked as well.
    EXPECT_EQ(labels.drawn, (std::vector<std::string>{"Génération : 3     @20,485",
                                                      "Nombre de côtés : 48     @370,485"}));
}

} // namespace
} // namespace nivex
