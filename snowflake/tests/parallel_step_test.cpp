// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fixture.h"
#include "snowflake/koch_geometry.h"
#include "snowflake/step_control.h"

#include <cstdint>
#include <gtest/gtest.h>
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

TEST_P(ThreadedStepTest, CancelledStepLeavesTheModelAsItWas) {
    Advance(model_, 8);
    const auto before = CaptureModel(model_);
    const std::size_t capacity = model_.Storage().Capacity();
    // Cancelled before the work starts, after a first chunk, and half-way.
    for (const std::uint64_t at : {std::uint64_t{0}, std::uint64_t{1}, model_.SidesPerEdge()}) {
        StepControl control;
        control.CancelAt(at);
        if (at == 0) {
            control.Cancel();
        }
        EXPECT_THROW(model_.NextGeneration(control), StepCancelled) << at;
        EXPECT_TRUE(testing::ModelIs(model_, before)) << at;
        EXPECT_LE(model_.Storage().Capacity() - model_.Storage().Spare(), capacity) << at;
    }
    StepControl control;
    model_.NextGeneration(control);
    EXPECT_EQ(control.Done(), 3 * before.SidesPerEdge);
    EXPECT_TRUE(SameOutline(Outline(model_), atTen_));
}

INSTANTIATE_TEST_SUITE_P(Threads, ThreadedStepTest, ::testing::Values(1u, 2u, 3u, 8u, 15u));

} // namespace
} // namespace nivex
