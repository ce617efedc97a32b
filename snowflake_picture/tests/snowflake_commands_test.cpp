// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene_digests.h"
#include "picture_scenes.h"
#include "snowflake/available_memory.h"
#include "snowflake/tests/model_fixture.h"
#include "snowflake/tests/step_seams.h"
#include "snowflake_picture/pixel_image.h"
#include "snowflake_picture/snowflake_commands.h"

#include <array>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace nivex {
namespace {

using testing::CaptureModel;
using testing::Red;
using testing::White;

// Runs the commands behind the front ends, next, previous, restart and repaint, on a model and a
// picture, and compares the result with the window's digests. The fixture's Run gives a command a
// draft copied from the picture and a started StepControl; the draft becomes the picture only
// where the caller assigns it, so a command that throws leaves the picture alone. The later tests
// cancel a command or refuse it memory and compare the model captured before and after, then check
// the progress that each phase reports.
std::uint64_t DigestOf(const PixelImage& image) {
    return testing::Digest(image.Data(), image.Bytes() / sizeof(Pixel));
}

// The canvases here have no scale, so only the scenes at 100 percent apply, such as Sans3Scale100.
std::uint64_t WindowDigest(const char* mode, int generation) {
    return testing::WindowSceneDigest(mode + std::to_string(generation) + "Scale100");
}

// The square as the window starts: 505 pixels, white, drawn in red, mode Sans; its first
// picture is the first repaint's. Each command draws on a copy of the picture, which replaces it
// when the command ends, as the front ends do.
class SnowflakeCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        model_.SetThreadCount(2);
        model_.BuildTriangle(505);
        picture_ = PixelImage(505, 505, White);
        picture_ = Run([this](SquareCanvas square, StepControl& control) {
            Repaint(model_, square, Mode(), &control);
        });
    }

    // True clears before each drawing, the window's mode Sans; false draws over the earlier
    // generations, mode Avec. Read at each command, so a test may switch midway.
    DrawingMode Mode() const { return {505, clearBeforeDraw_}; }

    // The command on a copy of the picture, in the window's colours; the control started, as
    // the front ends' runners start it, and cancelled at `cancelAt` units of a phase.
    template <class Command>
    PixelImage Run(const Command& command, std::uint64_t cancelAt = UINT64_MAX) {
        PixelImage draft = picture_;
        PixelCanvas pixels(draft.Rows());
        pixels.SetPenColor(pen_);
        pixels.SetBrushColor(brush_);
        // Control and watcher are new for each run and kept as members, so that a test can still
        // ask which phase was reached after the command has thrown.
        control_ = std::make_unique<StepControl>();
        cancel_ = std::make_unique<seams::StepSeams>();
        cancel_->CancelAt(cancelAt);
        control_->Watch(cancel_.get());
        control_->Start();
        command(SquareCanvas{pixels, &labels_}, *control_);
        return draft;
    }

    void Next() {
        picture_ = Run([this](SquareCanvas square, StepControl& control) {
            NextGenerationCommand(model_, square, Mode(), control);
        });
    }

    // From generation 9 on, a drawing looks at its control a few times.
    void AdvanceTo(int generation) {
        // Goes forward only, through whole commands, so the picture and the labels follow the
        // model; it does nothing when the generation is already reached.
        while (model_.Generation() < generation) {
            Next();
        }
    }

    class RecordedLabels : public LabelPainter {
    public:
        // A fixed width puts the sides' label of the 505 square at 505 - 15 - 120 = 370.
        int TextWidth(const std::string&) override { return 120; }
        void TextOut(int x, int y, const std::string& text) override {
            drawn.push_back(text + "@" + std::to_string(x) + "," + std::to_string(y));
        }
        std::vector<std::string> drawn;
    };

    Snowflake model_;
    PixelImage picture_;
    Pixel pen_ = Red;
    Pixel brush_ = White;
    bool clearBeforeDraw_ = true;
    RecordedLabels labels_;
    std::unique_ptr<StepControl> control_;
    std::unique_ptr<seams::StepSeams> cancel_;
};

TEST_F(SnowflakeCommandsTest, SuivantDrawsEachGenerationAsTheWindowDoesInBothModes) {
    EXPECT_EQ(DigestOf(picture_), WindowDigest("Sans", 1));
    for (int generation = 2; generation <= 4; ++generation) {
        Next();
        EXPECT_EQ(DigestOf(picture_), WindowDigest("Sans", generation));
    }
    clearBeforeDraw_ = false;
    model_.BuildTriangle(505);
    // The picture still holds generation 4. The digests below match only if the repaint clears the
    // square before drawing the triangle, even in mode Avec.
    picture_ = Run([this](SquareCanvas square, StepControl& control) {
        Repaint(model_, square, Mode(), &control);
    });
    for (int generation = 2; generation <= 5; ++generation) {
        Next();
        EXPECT_EQ(DigestOf(picture_), WindowDigest("Avec", generation));
    }
}

TEST_F(SnowflakeCommandsTest, PrecedentClearsEvenInModeAvec) {
    clearBeforeDraw_ = false;
    Next();
    Next();
    const PixelImage picture = Run([this](SquareCanvas square, StepControl& control) {
        PreviousGenerationCommand(model_, square, 505, Mode(), control);
    });
    // From generation 3 back to 2. The picture held generations 1 to 3 one over the other, and
    // must now equal generation 2 drawn alone.
    EXPECT_EQ(model_.Generation(), 2);
    EXPECT_EQ(DigestOf(picture), WindowDigest("Sans", 2));
}

TEST_F(SnowflakeCommandsTest, RestartGoesBackToTheTriangleDrawnAlone) {
    clearBeforeDraw_ = false;
    AdvanceTo(5);
    const PixelImage picture = Run([this](SquareCanvas square, StepControl& control) {
        RestartCommand(model_, square, 505, Mode(), control);
    });
    EXPECT_EQ(model_.Generation(), 1);
    EXPECT_EQ(model_.SidesPerEdge(), 1u);
    EXPECT_EQ(DigestOf(picture), WindowDigest("Sans", 1));
}

TEST_F(SnowflakeCommandsTest, RepaintTakesTheCanvasColours) {
    Next();
    pen_ = 0xff0000ffu;
    brush_ = 0xff00ff00u;
    const PixelImage picture = Run([this](SquareCanvas square, StepControl& control) {
        Repaint(model_, square, Mode(), &control);
    });
    // The square's corner belongs to its frame and takes the pen, as the curve does at (50, 369);
    // the point at (252, 200) lies off the curve and takes the brush. All were drawn in red and
    // white before.
    EXPECT_EQ(picture.At(0, 0), pen_);
    EXPECT_EQ(picture.At(50, 369), pen_);
    EXPECT_EQ(picture.At(252, 200), brush_);
}

TEST_F(SnowflakeCommandsTest, LabelsComeOverTheCurveWhereTheFrontEndDrawsThem) {
    Next();
    Next();
    EXPECT_EQ(labels_.drawn.back(), "Nombre de côtés : 48     @370,485");
    EXPECT_EQ(labels_.drawn[labels_.drawn.size() - 2], "Génération : 3     @20,485");
    // A front end that writes its labels itself once the command is done.
    const std::size_t drawn = labels_.drawn.size();
    PixelImage draft = picture_;
    PixelCanvas pixels(draft.Rows());
    StepControl control;
    control.Start();
    // Without a label painter the command writes no labels, yet the model still advances.
    NextGenerationCommand(model_, SquareCanvas{pixels}, Mode(), control);
    EXPECT_EQ(labels_.drawn.size(), drawn);
    EXPECT_EQ(model_.Generation(), 4);
}

// Cancelled in the phase named: the refinement, or the drawing after it.
class CancelledSuivantTest : public SnowflakeCommandsTest,
                             public ::testing::WithParamInterface<std::size_t> {};

TEST_P(CancelledSuivantTest, LeavesTheModelAsItWasAndGivesTheMemoryBack) {
    // Large enough for both phases to report units before they end, so that a threshold of one
    // unit is met.
    AdvanceTo(9);
    const auto before = CaptureModel(model_);
    // Compared after the throw: room taken for the finer generation must have been given back.
    const std::size_t storage = model_.Storage().Capacity();
    EXPECT_THROW(Run(
                     [&](SquareCanvas square, StepControl& control) {
                         // The threshold counts units within a phase, so for the drawing it is set
                         // only when that phase begins; set earlier, it would stop the refinement.
                         cancel_->OnPhase([this](std::size_t phase) {
                             if (phase == GetParam()) {
                                 cancel_->CancelAt(1);
                             }
                         });
                         // Run has started the control before this callback was installed, so the
                         // first phase gets its threshold directly.
                         if (GetParam() == 0) {
                             cancel_->CancelAt(1);
                         }
                         NextGenerationCommand(model_, square, Mode(), control);
                     }),
                 StepCancelled);
    // Makes sure that the throw came from the phase meant and not from the other.
    EXPECT_EQ(control_->Phase(), GetParam());
    EXPECT_EQ(CaptureModel(model_), before);
    EXPECT_EQ(model_.Storage().Capacity(), storage);
}

INSTANTIATE_TEST_SUITE_P(Phases, CancelledSuivantTest, ::testing::Values(0u, 1u),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return info.param == 0 ? std::string("Refining") : std::string("Drawing");
                         });

TEST_F(SnowflakeCommandsTest, CancelledPrecedentLeavesTheModelAsItWas) {
    AdvanceTo(10);
    const auto before = CaptureModel(model_);
    EXPECT_THROW(Run(
                     [this](SquareCanvas square, StepControl& control) {
                         PreviousGenerationCommand(model_, square, 505, Mode(), control);
                     },
                     1),
                 StepCancelled);
    EXPECT_EQ(CaptureModel(model_), before);
}

TEST_F(SnowflakeCommandsTest, SuivantThatDoesNotFitIsRefusedWithTheModelUntouched) {
    Next();
    const auto before = CaptureModel(model_);
    // Reports 1 << 20 available whatever the machine has, so the refusal does not depend on where
    // the test runs.
    SetMemoryProbe([]() -> std::optional<std::uint64_t> { return std::uint64_t{1} << 20; });
    EXPECT_THROW(Next(), std::bad_alloc);
    // EXPECT_THROW lets the test go on even when it fails, so the real probe is put back either
    // way.
    SetMemoryProbe(nullptr);
    EXPECT_EQ(CaptureModel(model_), before);
}

// The most units that each phase reported, as the control's watcher sees them.
struct PhaseCounts : StepWatcher {
    // Atomic, since the model works with two threads and reports may come from both.
    std::array<std::atomic<std::uint64_t>, StepControl::MaxPhases> Most{};

    void Added(StepControl& control, std::uint64_t done) noexcept override {
        std::atomic<std::uint64_t>& most = Most[control.Phase()];
        std::uint64_t seen = most.load();
        // Raises the maximum without a lock. A failed exchange reloads `seen`, so a thread
        // bringing 200 gives up once another has stored 300.
        while (seen < done && !most.compare_exchange_weak(seen, done)) {
        }
    }
};

TEST_F(SnowflakeCommandsTest, EachPhaseReportsTheUnitsItsPhasesListGive) {
    // The next generation has 3 * 4^9 = 786432 segments, exactly twelve chunks of 65536, so no
    // partial chunk goes unreported and the counts can match exactly.
    AdvanceTo(9);
    // Asked before the command runs, because the command advances the model and the list depends
    // on its generation.
    const std::vector<StepPhase> phases = NextGenerationPhases(model_);
    PhaseCounts counts;
    Run([&](SquareCanvas square, StepControl& control) {
        control.Watch(&counts);
        NextGenerationCommand(model_, square, Mode(), control);
    });
    for (std::size_t i = 0; i < phases.size(); ++i) {
        EXPECT_EQ(counts.Most[i].load(), phases[i].Units) << "phase " << i;
    }
}

} // namespace
} // namespace nivex
