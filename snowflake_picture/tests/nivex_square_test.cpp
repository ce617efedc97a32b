// SPDX-License-Identifier: GPL-3.0-or-later
// The square's step as one transaction, without any front end: run on a thread of its own as
// the front ends run it, cancelled from another, failed or refused at each of its phases.
#include "picture_scenes.h"
#include "scene_digests.h"
#include "snowflake/available_memory.h"
#include "snowflake/tests/model_fixture.h"
#include "snowflake/tests/step_seams.h"
#include "snowflake_picture/nivex_square.h"
#include "snowflake_picture/pixel_image.h"
#include "snowflake_picture/step_texts.h"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace nivex {
namespace {

using testing::CaptureModel;
using testing::ModelState;
using testing::Red;
using testing::White;

std::uint64_t DigestOf(const PixelImage& image) {
    return testing::Digest(image.Data(), image.Bytes() / sizeof(Pixel));
}

std::uint64_t WindowDigest(const char* mode, int generation) {
    return testing::WindowSceneDigest(mode + std::to_string(generation) + "Scale100");
}

// A front end's picture in a PixelImage: the draft is a copy, committed by moving it in.
struct ShownSquare {
    PixelImage Picture;
    Pixel Pen = Red;
    Pixel Brush = White;
    int Commits = 0;
};

class ImageDraft : public SquareDraft {
public:
    explicit ImageDraft(ShownSquare& shown) : shown_(shown), picture_(shown.Picture) {}
    SquareCanvas Canvas() override {
        pixels_ = PixelCanvas(picture_.Rows());
        pixels_.SetPenColor(shown_.Pen);
        pixels_.SetBrushColor(shown_.Brush);
        return {pixels_};
    }
    void Commit() noexcept override {
        shown_.Picture = std::move(picture_);
        ++shown_.Commits;
    }

private:
    ShownSquare& shown_;
    PixelImage picture_;
    PixelCanvas pixels_;
};

// Lets a step's thread run up to a phase, holds it there until the test has done what it
// does at that point, then lets it go on.
class PhaseGate {
public:
    void Hold(std::size_t phase) { held_ = phase; }
    // On the step's thread.
    void Arrive(std::size_t phase) {
        if (phase != held_) {
            return;
        }
        std::unique_lock lock(mutex_);
        arrived_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
    }
    void WaitForArrival() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return arrived_; });
    }
    void Release() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::size_t held_ = SIZE_MAX;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool arrived_ = false;
    bool released_ = false;
};

class NivexSquareTest : public ::testing::Test {
protected:
    void SetUp() override {
        square_.SetThreadCount(2);
        square_.Watch(&seams_);
        square_.Start(505);
        shown_.Picture = PixelImage(505, 505, White);
        ASSERT_EQ(Run(SquareCommand::Repaint).Kind, StepEnd::Done);
    }
    void TearDown() override { SetMemoryProbe(nullptr); }

    NivexSquare::DraftMaker Draft() {
        return [this] { return std::make_unique<ImageDraft>(shown_); };
    }

    std::unique_ptr<SquareStep> Begin(SquareCommand command, bool repaintFirst = false) {
        return square_.Begin(command, 505, Draft(), repaintFirst);
    }

    // The step's work on a thread of its own, as the front ends run it.
    static void WorkAside(SquareStep& step) {
        std::thread worker([&step] { step.Work(); });
        worker.join();
    }

    StepOutcome Run(SquareCommand command, bool repaintFirst = false) {
        auto step = Begin(command, repaintFirst);
        EXPECT_NE(step, nullptr);
        if (step->HasWork()) {
            WorkAside(*step);
        }
        return step->Finish();
    }

    void AdvanceTo(int generation) {
        while (square_.Model().Generation() < generation) {
            ASSERT_EQ(Run(SquareCommand::Next).Kind, StepEnd::Done);
        }
    }

    // Everything a step may change.
    struct State {
        ModelState Model;
        std::size_t Capacity;
        std::uint64_t Picture;
        std::uint64_t Revision;
        bool operator==(const State&) const = default;
    };
    State Capture() const {
        return {CaptureModel(square_.Model()), square_.Model().Storage().Capacity(),
                DigestOf(shown_.Picture), square_.Revision()};
    }

    NivexSquare square_;
    seams::StepSeams seams_;
    ShownSquare shown_;
};

TEST_F(NivexSquareTest, SuivantCommitsTheNextGenerationAndItsPicture) {
    EXPECT_EQ(DigestOf(shown_.Picture), WindowDigest("Sans", 1));
    auto step = Begin(SquareCommand::Next);
    ASSERT_TRUE(step->HasWork());
    EXPECT_EQ(step->Text(), "Génération 2 en cours…");
    EXPECT_TRUE(step->Cancellable());
    EXPECT_TRUE(step->DrawsWhole());
    EXPECT_TRUE(square_.Stepping());
    EXPECT_EQ(square_.Begin(SquareCommand::Next, 505, Draft()), nullptr) << "one step at a time";
    WorkAside(*step);
    const std::uint64_t revision = square_.Revision();
    const StepOutcome outcome = step->Finish();
    EXPECT_EQ(outcome.Kind, StepEnd::Done);
    EXPECT_EQ(outcome.Text, "");
    EXPECT_FALSE(square_.Stepping());
    EXPECT_EQ(square_.Model().Generation(), 2);
    EXPECT_EQ(square_.Revision(), revision + 1);
    EXPECT_EQ(square_.Description(), "Génération 2, 12 côtés");
    EXPECT_EQ(DigestOf(shown_.Picture), WindowDigest("Sans", 2));
    EXPECT_DOUBLE_EQ(step->Progress(), 1.0);
}

TEST_F(NivexSquareTest, EachCommandNamesTheGenerationItDraws) {
    AdvanceTo(3);
    const auto textOf = [this](SquareCommand command) {
        auto step = Begin(command);
        return step->Text();
    };
    EXPECT_EQ(textOf(SquareCommand::Next), "Génération 4 en cours…");
    EXPECT_EQ(textOf(SquareCommand::Previous), "Génération 2 en cours…");
    EXPECT_EQ(textOf(SquareCommand::Repaint), "Génération 3 en cours…");
    EXPECT_EQ(textOf(SquareCommand::Redraw), "Génération 3 en cours…");
    EXPECT_EQ(textOf(SquareCommand::Restart), "Génération 1 en cours…");
    // Begun and dropped, none changed anything.
    EXPECT_EQ(square_.Model().Generation(), 3);
    EXPECT_FALSE(square_.Stepping());
}

TEST_F(NivexSquareTest, ModeAvecDrawsOverAndPrecedentClearsAgain) {
    square_.SetClearBeforeDraw(false);
    for (int generation = 2; generation <= 4; ++generation) {
        auto step = Begin(SquareCommand::Next);
        EXPECT_FALSE(step->DrawsWhole());
        WorkAside(*step);
        ASSERT_EQ(step->Finish().Kind, StepEnd::Done);
        EXPECT_EQ(DigestOf(shown_.Picture), WindowDigest("Avec", generation));
    }
    ASSERT_EQ(Run(SquareCommand::Previous).Kind, StepEnd::Done);
    EXPECT_EQ(DigestOf(shown_.Picture), WindowDigest("Sans", 3));
}

TEST_F(NivexSquareTest, SuivantAfterTheRepaintOwedDrawsThatRepaintFirst) {
    square_.SetClearBeforeDraw(false);
    AdvanceTo(2);
    shown_.Picture = PixelImage(505, 505, White);
    auto step = Begin(SquareCommand::Next, true);
    EXPECT_EQ(step->Text(), "Génération 3 en cours…");
    WorkAside(*step);
    ASSERT_EQ(step->Finish().Kind, StepEnd::Done);
    // The repaint of generation 2 on the blank picture, then generation 3 over it.
    Snowflake model;
    model.BuildTriangle(505);
    model.NextGeneration();
    PixelImage expected(505, 505, White);
    PixelCanvas pixels(expected.Rows());
    pixels.SetPenColor(Red);
    pixels.SetBrushColor(White);
    const DrawingMode mode{505, false};
    Repaint(model, {pixels}, mode, nullptr);
    StepControl control;
    NextGenerationCommand(model, {pixels}, mode, control);
    EXPECT_EQ(shown_.Picture, expected);
    EXPECT_NE(DigestOf(shown_.Picture), WindowDigest("Avec", 3));
}

TEST_F(NivexSquareTest, PrecedentAtGenerationOneDoesNothing) {
    const State before = Capture();
    auto step = Begin(SquareCommand::Previous);
    ASSERT_NE(step, nullptr);
    EXPECT_FALSE(step->HasWork());
    EXPECT_FALSE(square_.Stepping());
    const StepOutcome outcome = step->Finish();
    EXPECT_EQ(outcome.Kind, StepEnd::Unchanged);
    EXPECT_EQ(outcome.Text, "");
    EXPECT_EQ(Capture(), before);
    EXPECT_EQ(seams_.Started(), 1) << "only the first repaint ran";
}

TEST_F(NivexSquareTest, RecommncerCannotBeCancelled) {
    AdvanceTo(4);
    auto step = Begin(SquareCommand::Restart);
    EXPECT_FALSE(step->Cancellable());
    step->Cancel();
    EXPECT_FALSE(step->Cancelled());
    WorkAside(*step);
    step->Cancel();
    EXPECT_EQ(step->Finish().Kind, StepEnd::Done);
    EXPECT_EQ(square_.Model().Generation(), 1);
    EXPECT_EQ(square_.Model().Storage().Capacity(), 4u);
    EXPECT_EQ(DigestOf(shown_.Picture), WindowDigest("Sans", 1));
}

// A command and the phase where something happens to it.
struct PhaseCase {
    const char* Name;
    SquareCommand Command;
    bool RepaintFirst;
    std::size_t Phase;
};

const PhaseCase EveryPhase[] = {
    {"SuivantRefining", SquareCommand::Next, false, 0},
    {"SuivantDrawing", SquareCommand::Next, false, 1},
    {"SuivantRepaintingFirst", SquareCommand::Next, true, 0},
    {"SuivantRefiningAfterTheRepaint", SquareCommand::Next, true, 1},
    {"SuivantDrawingAfterTheRepaint", SquareCommand::Next, true, 2},
    {"PrecedentCoarsening", SquareCommand::Previous, false, 0},
    {"PrecedentDrawing", SquareCommand::Previous, false, 1},
    {"Repaint", SquareCommand::Repaint, false, 0},
    {"Redraw", SquareCommand::Redraw, false, 0},
};

std::string NameOf(const ::testing::TestParamInfo<PhaseCase>& info) {
    return info.param.Name;
}

// At generation 8 in mode Avec, on two threads.
class StepPhaseTest : public NivexSquareTest, public ::testing::WithParamInterface<PhaseCase> {
protected:
    void SetUp() override {
        NivexSquareTest::SetUp();
        square_.SetClearBeforeDraw(false);
        AdvanceTo(8);
        before_ = Capture();
    }

    State before_{};
};

using CancelledStepTest = StepPhaseTest;

// Annuler, from the watching thread, while the step's thread is in the phase.
TEST_P(CancelledStepTest, CancelInThePhaseTakesTheStepBackWhole) {
    const PhaseCase& c = GetParam();
    PhaseGate gate;
    gate.Hold(c.Phase);
    seams_.OnPhase([&gate](std::size_t phase) { gate.Arrive(phase); });
    auto step = Begin(c.Command, c.RepaintFirst);
    std::thread worker([&] { step->Work(); });
    gate.WaitForArrival();
    const double shown = step->Progress();
    step->Cancel();
    gate.Release();
    worker.join();
    EXPECT_TRUE(step->Cancelled());
    EXPECT_EQ(step->Progress(), shown) << "the bar keeps still once cancelled";
    const StepOutcome outcome = step->Finish();
    EXPECT_EQ(outcome.Kind, StepEnd::Cancelled);
    EXPECT_EQ(outcome.Text, "");
    EXPECT_EQ(Capture(), before_);
    EXPECT_EQ(shown_.Commits, 8);
    EXPECT_FALSE(square_.Stepping());
    // Asked again, it goes through.
    seams_.OnPhase({});
    EXPECT_EQ(Run(c.Command, c.RepaintFirst).Kind, StepEnd::Done);
}

INSTANTIATE_TEST_SUITE_P(Phases, CancelledStepTest, ::testing::ValuesIn(EveryPhase), NameOf);

// The work has ended, on its own thread, and the cancel comes before the commit: the user
// asked, and the step is taken back, its vertices where they were.
using CancelledAfterTheWorkTest = StepPhaseTest;

TEST_P(CancelledAfterTheWorkTest, CancelBeforeTheCommitStillTakesTheStepBack) {
    const PhaseCase& c = GetParam();
    auto step = Begin(c.Command, c.RepaintFirst);
    WorkAside(*step);
    step->Cancel();
    EXPECT_EQ(step->Finish().Kind, StepEnd::Cancelled);
    EXPECT_EQ(Capture(), before_);
    EXPECT_EQ(square_.Model().Storage().Spare(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CancelledAfterTheWorkTest,
    ::testing::Values(PhaseCase{"Suivant", SquareCommand::Next, false, 0},
                      PhaseCase{"SuivantAfterTheRepaint", SquareCommand::Next, true, 0},
                      PhaseCase{"Precedent", SquareCommand::Previous, false, 0},
                      PhaseCase{"Repaint", SquareCommand::Repaint, false, 0},
                      PhaseCase{"Redraw", SquareCommand::Redraw, false, 0}),
    NameOf);

using FailingStepTest = StepPhaseTest;

// Fails at the phase's start with each kind of failure: the step is taken back and says why.
TEST_P(FailingStepTest, FailureInThePhaseTakesTheStepBackAndSaysWhy) {
    const PhaseCase& c = GetParam();
    struct Failure {
        std::function<void()> Throw;
        StepEnd Kind;
        const char* Text;
    };
    const Failure failures[] = {
        {[] { throw std::bad_alloc(); }, StepEnd::OutOfMemory, "Mémoire insuffisante"},
        {[] {
             throw std::system_error(
                 std::make_error_code(std::errc::resource_unavailable_try_again));
         },
         StepEnd::Failed, "Ressources du système insuffisantes"},
        {[] { throw std::runtime_error("échec du calcul"); }, StepEnd::Failed, "échec du calcul"},
        {[] { throw 42; }, StepEnd::Failed, "Erreur inattendue"},
    };
    for (const Failure& failure : failures) {
        seams_.OnPhase([&](std::size_t phase) {
            if (phase == c.Phase) {
                failure.Throw();
            }
        });
        const StepOutcome outcome = Run(c.Command, c.RepaintFirst);
        EXPECT_EQ(outcome.Kind, failure.Kind) << failure.Text;
        EXPECT_EQ(outcome.Text, failure.Text);
        EXPECT_EQ(Capture(), before_) << failure.Text;
        EXPECT_FALSE(square_.Stepping());
    }
    seams_.OnPhase({});
    EXPECT_EQ(Run(c.Command, c.RepaintFirst).Kind, StepEnd::Done);
}

INSTANTIATE_TEST_SUITE_P(Phases, FailingStepTest, ::testing::ValuesIn(EveryPhase), NameOf);

TEST_F(NivexSquareTest, RecommncerThatFailsLeavesEverythingAsItWas) {
    AdvanceTo(5);
    const State before = Capture();
    seams_.OnPhase([](std::size_t) { throw std::bad_alloc(); });
    const StepOutcome outcome = Run(SquareCommand::Restart);
    EXPECT_EQ(outcome.Kind, StepEnd::OutOfMemory);
    EXPECT_EQ(outcome.Text, "Mémoire insuffisante");
    EXPECT_EQ(Capture(), before);
}

TEST_F(NivexSquareTest, SuivantThatDoesNotFitIsRefusedUntouched) {
    AdvanceTo(6);
    const State before = Capture();
    SetMemoryProbe([]() -> std::optional<std::uint64_t> { return 0; });
    const StepOutcome outcome = Run(SquareCommand::Next);
    EXPECT_EQ(outcome.Kind, StepEnd::OutOfMemory);
    EXPECT_EQ(outcome.Text, "Mémoire insuffisante");
    EXPECT_EQ(Capture(), before);
    SetMemoryProbe(nullptr);
    EXPECT_EQ(Run(SquareCommand::Next).Kind, StepEnd::Done);
    EXPECT_EQ(square_.Model().Generation(), 7);
}

TEST_F(NivexSquareTest, DraftThatCannotBeHadEndsTheStepBeforeItStarts) {
    AdvanceTo(3);
    const State before = Capture();
    auto step = square_.Begin(SquareCommand::Next, 505,
                              []() -> std::unique_ptr<SquareDraft> { throw std::bad_alloc(); });
    EXPECT_FALSE(step->HasWork());
    EXPECT_FALSE(square_.Stepping());
    const StepOutcome outcome = step->Finish();
    EXPECT_EQ(outcome.Kind, StepEnd::OutOfMemory);
    EXPECT_EQ(outcome.Text, "Mémoire insuffisante");
    EXPECT_EQ(Capture(), before);
}

// The front end could not start the step's thread, or lost it.
TEST_F(NivexSquareTest, WorkThatCannotRunFailsTheStepWithTheSystemsWords) {
    AdvanceTo(3);
    const State before = Capture();
    auto step = Begin(SquareCommand::Next);
    step->Fail(std::make_exception_ptr(
        std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again))));
    const StepOutcome outcome = step->Finish();
    EXPECT_EQ(outcome.Kind, StepEnd::Failed);
    EXPECT_EQ(outcome.Text, "Ressources du système insuffisantes");
    EXPECT_EQ(Capture(), before);

    // And one that ran, then could not be watched to its end, is taken back too.
    step = Begin(SquareCommand::Previous);
    WorkAside(*step);
    step->Fail(std::make_exception_ptr(std::bad_alloc()));
    EXPECT_EQ(step->Finish().Kind, StepEnd::OutOfMemory);
    EXPECT_EQ(Capture(), before);
}

TEST_F(NivexSquareTest, StepDroppedUnfinishedIsTakenBack) {
    AdvanceTo(4);
    const State before = Capture();
    auto step = Begin(SquareCommand::Next);
    WorkAside(*step);
    step.reset();
    EXPECT_EQ(Capture(), before);
    EXPECT_FALSE(square_.Stepping());
}

// The bar moves by what each kind of work cost: weighted, learnt from the steps, never back.
TEST_F(NivexSquareTest, ProgressFollowsTheCostOfTheWorkAndNeverGoesBack) {
    AdvanceTo(9);
    PhaseGate gate;
    gate.Hold(1);
    seams_.OnPhase([&gate](std::size_t phase) { gate.Arrive(phase); });
    auto step = Begin(SquareCommand::Next);
    EXPECT_EQ(step->Progress(), 0.0);
    std::thread worker([&] { step->Work(); });
    gate.WaitForArrival();
    // The refinement done, the drawing not begun: its share by what each cost.
    const double refined = step->Progress();
    EXPECT_GT(refined, 0.0);
    EXPECT_LT(refined, 1.0);
    gate.Release();
    worker.join();
    EXPECT_DOUBLE_EQ(step->Progress(), 1.0);
    EXPECT_EQ(step->Finish().Kind, StepEnd::Done);

    const std::vector<StepPhase> phases = {{StepWork::Refine, 1 << 20}, {StepWork::Draw, 1 << 20}};
    const double before = square_.Costs().Progress(phases, 1, 0);
    EXPECT_GT(before, 0.0);
    EXPECT_LT(before, 1.0);
    EXPECT_DOUBLE_EQ(square_.Costs().Progress(phases, 1, 1 << 20), 1.0);
    EXPECT_DOUBLE_EQ(square_.Costs().Progress(phases, 0, 1 << 19), before / 2);
}

// After "Précédent" the model holds what the generation it left uses, no more than a quarter
// above what it holds at that generation reached forward: the storage that the step kept for
// taking itself back goes back within the step, once it is committed.
TEST_F(NivexSquareTest, PrecedentGivesBackWhatTheGenerationItLeftDoesNotUse) {
    Snowflake reference;
    reference.BuildTriangle(505);
    while (reference.Generation() < 9) {
        reference.NextGeneration();
    }
    const std::size_t atNine = reference.Storage().Capacity();
    AdvanceTo(10);

    auto step = Begin(SquareCommand::Previous);
    WorkAside(*step);
    EXPECT_FALSE(step->GivesBack()) << "not before the commit";
    ASSERT_EQ(step->Finish().Kind, StepEnd::Done);
    ASSERT_TRUE(step->GivesBack());
    std::thread([&] { step->GiveBack(); }).join();
    EXPECT_FALSE(step->GivesBack());
    EXPECT_EQ(square_.Model().Generation(), 9);
    EXPECT_LE(square_.Model().Storage().Capacity(), atNine * 5 / 4);
    EXPECT_EQ(square_.Model().Storage().Spare(), 0u);

    // A step back taken back keeps all it had, and gives nothing back.
    const State before = Capture();
    step = Begin(SquareCommand::Previous);
    WorkAside(*step);
    step->Cancel();
    EXPECT_EQ(step->Finish().Kind, StepEnd::Cancelled);
    EXPECT_FALSE(step->GivesBack());
    EXPECT_EQ(Capture(), before);
}

// A refinement that lasts at least 100 ms, long enough to be learnt however fast the machine,
// costs more per segment than the 20 ns that the costs start with; a coarsening, which no step
// here ran, keeps its cost.
TEST_F(NivexSquareTest, CostsAreLearntFromTheStepsLongEnoughToTell) {
    // Its 3 145 728 segments, more than the million that a phase needs to be learnt from.
    AdvanceTo(11);
    const std::vector<StepPhase> phases = {{StepWork::Refine, 1 << 20},
                                           {StepWork::Coarsen, 1 << 20}};
    const double before = square_.Costs().Progress(phases, 1, 0);
    seams_.OnPhase([](std::size_t phase) {
        if (phase == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    ASSERT_EQ(Run(SquareCommand::Next).Kind, StepEnd::Done);
    EXPECT_GT(square_.Costs().Progress(phases, 1, 0), before);
}

TEST(StepTexts, AreTheFrontEndsWords) {
    EXPECT_EQ(FailureText(std::make_exception_ptr(std::bad_alloc())), "Mémoire insuffisante");
    EXPECT_EQ(FailureText(std::make_exception_ptr(std::system_error(
                  std::make_error_code(std::errc::resource_unavailable_try_again)))),
              "Ressources du système insuffisantes");
    EXPECT_EQ(FailureText(std::make_exception_ptr(std::length_error("trop long"))), "trop long");
    EXPECT_EQ(FailureText(std::make_exception_ptr(42)), "Erreur inattendue");
    EXPECT_EQ(FailureText(nullptr), "Erreur inattendue");
    EXPECT_EQ(SquareDescription(12, 1u << 22), "Génération 12, 12582912 côtés");
    EXPECT_EQ(StepText(12), "Génération 12 en cours…");
}

} // namespace
} // namespace nivex
