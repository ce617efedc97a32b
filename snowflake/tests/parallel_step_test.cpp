// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fixture.h"
#include "snowflake/koch_geometry.h"
#include "snowflake/step_control.h"
#include "snowflake/tests/step_seams.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace nivex {
namespace {

using testing::Advance;
using testing::CaptureModel;

// The coordinates along the outline, without the addresses, which differ between models.
std::vector<Point> Outline(const Snowflake& model) {
    std::vector<Point> points;
    for (const TVertex* v = model.FirstVertex(); v != nullptr; v = v->Next) {
        points.push_back({v->X, v->Y});
    }
    return points;
}

bool SameOutline(const std::vector<Point>& a, const std::vector<Point>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].X != b[i].X || a[i].Y != b[i].Y) {
            return false;
        }
    }
    return true;
}

// Generation 10 on one thread, the reference for every thread count.
class ThreadedStepTest : public ::testing::TestWithParam<unsigned> {
protected:
    static void SetUpTestSuite() {
        Snowflake model;
        model.SetThreadCount(1);
        model.BuildTriangle(505);
        Advance(model, 8);
        atNine_ = Outline(model);
        model.NextGeneration();
        atTen_ = Outline(model);
    }
    static void TearDownTestSuite() {
        atNine_ = {};
        atTen_ = {};
    }

    void SetUp() override {
        model_.SetThreadCount(GetParam());
        model_.BuildTriangle(505);
    }

    static std::vector<Point> atNine_;
    static std::vector<Point> atTen_;
    Snowflake model_;
};

std::vector<Point> ThreadedStepTest::atNine_;
std::vector<Point> ThreadedStepTest::atTen_;

TEST_P(ThreadedStepTest, GivesTheOneThreadOutlineBitForBit) {
    Advance(model_, 9);
    EXPECT_TRUE(SameOutline(Outline(model_), atTen_));
    ASSERT_TRUE(model_.PreviousGeneration());
    EXPECT_TRUE(SameOutline(Outline(model_), atNine_));
    model_.NextGeneration();
    EXPECT_TRUE(SameOutline(Outline(model_), atTen_));
}

TEST_P(ThreadedStepTest, StepsBackBelowWhereTheRunsWereCutAndForwardAgain) {
    Advance(model_, 9);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(model_.PreviousGeneration());
    }
    Advance(model_, 6);
    EXPECT_TRUE(SameOutline(Outline(model_), atTen_));
}

TEST_P(ThreadedStepTest, CancelledStepLeavesTheModelAsItWasAndGivesItsStorageBack) {
    Advance(model_, 8);
    const auto before = CaptureModel(model_);
    const std::size_t capacity = model_.Storage().Capacity();
    // Cancelled before the work starts, after a first chunk, and half-way.
    for (const std::uint64_t at : {std::uint64_t{0}, std::uint64_t{1}, model_.SidesPerEdge()}) {
        StepControl control;
        const seams::CancelAt cancelControl(control, at);
        EXPECT_THROW(model_.NextGeneration(control), StepCancelled) << at;
        EXPECT_TRUE(testing::ModelIs(model_, before)) << at;
        EXPECT_EQ(model_.Storage().Capacity(), capacity) << at;
        EXPECT_EQ(model_.Storage().Spare(), 0u) << at;
    }
    StepControl control;
    model_.NextGeneration(control);
    EXPECT_EQ(control.Done(), 3 * before.SidesPerEdge);
    EXPECT_TRUE(SameOutline(Outline(model_), atTen_));
}

TEST_P(ThreadedStepTest, CancelledStepIntoTheSpareGivesTheSpareBack) {
    Advance(model_, 9);
    ASSERT_TRUE(model_.PreviousGeneration());
    const std::size_t spare = model_.Storage().Spare();
    ASSERT_GT(spare, 0u);
    const std::size_t capacity = model_.Storage().Capacity();
    StepControl control;
    const seams::CancelAt cancelControl(control, model_.SidesPerEdge());
    EXPECT_THROW(model_.NextGeneration(control), StepCancelled);
    EXPECT_EQ(model_.Storage().Capacity(), capacity - spare);
    EXPECT_TRUE(SameOutline(Outline(model_), atNine_));
}

TEST_P(ThreadedStepTest, CancelledStepBackLeavesEveryVertexWhereItWas) {
    Advance(model_, 9);
    const auto before = CaptureModel(model_);
    const std::size_t capacity = model_.Storage().Capacity();
    const std::size_t spare = model_.Storage().Spare();
    for (const std::uint64_t at : {std::uint64_t{0}, std::uint64_t{1}, model_.SidesPerEdge() / 4}) {
        StepControl control;
        const seams::CancelAt cancelControl(control, at);
        EXPECT_THROW(model_.PreviousGeneration(control), StepCancelled) << at;
        EXPECT_TRUE(testing::ModelIs(model_, before)) << at;
        EXPECT_EQ(model_.Storage().Capacity(), capacity) << at;
        EXPECT_EQ(model_.Storage().Spare(), spare) << at;
    }
    StepControl control;
    EXPECT_TRUE(model_.PreviousGeneration(control));
    EXPECT_EQ(control.Done(), 3 * before.SidesPerEdge / 4);
    EXPECT_TRUE(SameOutline(Outline(model_), atNine_));
}

TEST_P(ThreadedStepTest, UndoTakesBackTheLastStepEitherWay) {
    Advance(model_, 8);
    const auto atNine = CaptureModel(model_);
    const std::size_t capacity = model_.Storage().Capacity();
    model_.NextGeneration();
    model_.UndoNextGeneration();
    EXPECT_TRUE(testing::ModelIs(model_, atNine));
    EXPECT_EQ(model_.Storage().Capacity(), capacity);
    // Only the last change is taken back, and only once.
    model_.UndoNextGeneration();
    model_.UndoPreviousGeneration();
    EXPECT_TRUE(testing::ModelIs(model_, atNine));

    model_.NextGeneration();
    const auto beforeBack = CaptureModel(model_);
    ASSERT_TRUE(model_.PreviousGeneration());
    model_.UndoPreviousGeneration();
    // Every vertex of the step stands where the step put it, linked as it was.
    EXPECT_TRUE(testing::ModelIs(model_, beforeBack));
    EXPECT_EQ(model_.Storage().Spare(), 0u);
    EXPECT_TRUE(SameOutline(Outline(model_), atTen_));
}

// Cancels a step from another thread at random moments, as the window's thread does: whatever
// the moment, the model holds either the whole of one generation or the whole of the other, bit
// for bit and vertex for vertex.
TEST_P(ThreadedStepTest, CancelsAtRandomMomentsLeaveOneGenerationOrTheOther) {
    Advance(model_, 8);
    const auto atNine = CaptureModel(model_);
    const auto clock = [] { return std::chrono::steady_clock::now(); };
    const auto started = clock();
    model_.NextGeneration();
    const auto length = clock() - started;
    ASSERT_TRUE(model_.PreviousGeneration());
    // Generation 10 over the vertices of generation 9, wherever its new vertices were put.
    const auto holdsTen = [&] {
        const auto seen = testing::Walk(model_);
        if (!SameOutline(Outline(model_), atTen_) || seen.size() != 4 * atNine.Vertices.size() - 3) {
            return false;
        }
        for (std::size_t i = 0; i < atNine.Vertices.size(); ++i) {
            if (!(seen[4 * i] == atNine.Vertices[i])) {
                return false;
            }
        }
        return true;
    };

    std::mt19937 random(GetParam());
    std::uniform_int_distribution<std::int64_t> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(length).count());
    int cancelled = 0;
    for (int round = 0; round < 24; ++round) {
        const bool forward = model_.Generation() == 9;
        StepControl control;
        // Every third step is let through, so that steps of both ways are cancelled.
        const bool cancel = round % 3 != 2;
        // On a loaded machine every moment drawn may fall after its step's end; the first step
        // is also cancelled half-way by its own work, so that one cancel at least is sure.
        std::optional<seams::CancelAt> halfWay;
        if (round == 0) {
            halfWay.emplace(control, model_.SidesPerEdge());
        }
        // The step starts once the canceller runs, so that a slow thread start (a new worker in
        // WebAssembly) does not eat the moment.
        std::atomic<bool> running{false};
        std::thread canceller([&control, &running, cancel,
                               wait = std::chrono::microseconds(moment(random))] {
            running.store(true);
            if (cancel) {
                std::this_thread::sleep_for(wait);
                control.Cancel();
            }
        });
        while (!running.load()) {
            std::this_thread::yield();
        }
        bool done = true;
        try {
            if (forward) {
                model_.NextGeneration(control);
            } else {
                model_.PreviousGeneration(control);
            }
        } catch (const StepCancelled&) {
            done = false;
            ++cancelled;
        }
        canceller.join();
        if (forward != done) {
            ASSERT_TRUE(testing::ModelIs(model_, atNine)) << "round " << round;
        } else {
            ASSERT_TRUE(holdsTen()) << "round " << round;
            ASSERT_EQ(model_.Generation(), 10u);
        }
    }
    EXPECT_GT(cancelled, 0);
}

INSTANTIATE_TEST_SUITE_P(Threads, ThreadedStepTest, ::testing::Values(1u, 2u, 3u, 8u, 15u));

} // namespace
} // namespace nivex
