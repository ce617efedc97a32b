// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fixture.h"
#include "snowflake/available_memory.h"
#include "snowflake/vertex_layers.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <new>
#include <optional>
#include <set>

namespace nivex {
namespace {

using testing::ModelTest;

// Usable for one step: what is reported beyond the least margin.
constexpr std::uint64_t Margin = std::uint64_t{256} << 20;

// The probe reports 257 MiB; taking off the 256 MiB margin leaves 1 MiB for a step.
std::optional<std::uint64_t> OneMebibyteUsable() {
    return Margin + (1u << 20);
}
// Below the margin, so every request for fresh storage is refused and only a spare of the right
// size can serve a step.
std::optional<std::uint64_t> NothingAvailable() {
    return 0;
}

// Each generation has four times the sides of the one before, plus one closing vertex: 4 for the
// triangle, 3 * 4^7 + 1 = 49153 at generation 8.
std::size_t VertexCount(int generation) {
    return 3 * (std::size_t{1} << (2 * (generation - 1))) + 1;
}

// The model with the system reporting little memory as available.
class ScarceMemoryTest : public ModelTest {
protected:
    // The probe outlives a test, so it is reset here, which also happens when an ASSERT leaves the
    // body early.
    void TearDown() override { SetMemoryProbe(nullptr); }
};

TEST_F(ModelTest, StorageHoldsNoMoreThanTheVertices) {
    Advance(8);
    EXPECT_EQ(model_.Storage().Capacity(), 3 * model_.SidesPerEdge() + 1);
    EXPECT_EQ(model_.Storage().Spare(), 0u);
    EXPECT_EQ(model_.Storage().BlockCount(), 9u);
}

TEST_F(ModelTest, VerticesRemovedByAStepBackAreReusedByTheStepForward) {
    Advance(7);
    const std::size_t capacity = model_.Storage().Capacity();
    const std::size_t blocks = model_.Storage().BlockCount();
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(model_.PreviousGeneration());
        EXPECT_EQ(model_.Storage().Capacity(), capacity);
        // Capacity counts the spare, so it stays put while generation 8's 49153 - 12289 = 36864
        // vertices wait for the next step forward.
        EXPECT_EQ(model_.Storage().Spare(), VertexCount(8) - VertexCount(7));
        Advance(1);
    }
    EXPECT_EQ(model_.Storage().Capacity(), capacity);
    EXPECT_EQ(model_.Storage().BlockCount(), blocks);
    EXPECT_EQ(model_.Storage().Spare(), 0u);
}

TEST_F(ModelTest, StepsBackKeepOnlyWhatTheNextStepForwardNeeds) {
    Advance(11);
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(model_.PreviousGeneration());
    }
    // The triangle is generation 1, so eleven steps reach 12 and seven back reach 5. Each step
    // back replaces the spare, leaving only generation 6's 3073 - 769 = 2304 vertices.
    ASSERT_EQ(model_.Generation(), 5u);
    EXPECT_EQ(model_.Storage().Capacity(), VertexCount(6));
    EXPECT_EQ(model_.Storage().Spare(), VertexCount(6) - VertexCount(5));
}

TEST_F(ModelTest, BuildTriangleReleasesTheStorageOfTheOldList) {
    Advance(8);
    ASSERT_TRUE(model_.PreviousGeneration());
    model_.BuildTriangle(505);
    // BlockCount includes the spare, so 1 proves that the spare left by the step back is gone too.
    EXPECT_EQ(model_.Storage().BlockCount(), 1u);
    EXPECT_EQ(model_.Storage().Capacity(), 4u);
}

TEST_F(ScarceMemoryTest, NextGenerationIsRefusedAndTheModelUntouched) {
    Advance(6);
    const auto before = CaptureModel();
    // Generation 8 takes 36864 vertices more (864 KiB at 24 bytes a vertex, 720 KiB at i386's
    // 20), generation 9 four times as many.
    SetMemoryProbe(OneMebibyteUsable);
    EXPECT_NO_THROW(model_.NextGeneration());
    // Taken at generation 8, seven steps after the triangle. The next step wants 147456 vertices,
    // 3456 KiB at 24 bytes each, far over the 1 MiB usable.
    const auto atSeven = CaptureModel();
    EXPECT_THROW(model_.NextGeneration(), std::bad_alloc);
    EXPECT_EQ(CaptureModel(), atSeven);
    ASSERT_TRUE(model_.PreviousGeneration());
    EXPECT_EQ(CaptureModel(), before);
}

TEST_F(ScarceMemoryTest, OnlyTheStepRightAfterAStepBackNeedsNoNewMemory) {
    Advance(8);
    ASSERT_TRUE(model_.PreviousGeneration());
    // The second step back makes generation 8's block the spare and releases generation 9's. The
    // first step forward therefore succeeds with nothing available, and the second must ask the
    // system and fails.
    ASSERT_TRUE(model_.PreviousGeneration());
    SetMemoryProbe(NothingAvailable);
    EXPECT_NO_THROW(model_.NextGeneration());
    EXPECT_EQ(model_.Generation(), 8u);
    const auto atEight = CaptureModel();
    EXPECT_THROW(model_.NextGeneration(), std::bad_alloc);
    EXPECT_EQ(CaptureModel(), atEight);
}

TEST(VertexLayers, PacksAPushedBlockWithoutHeaders) {
    VertexLayers layers;
    TVertex* first = layers.Push(1000);
    TVertex* second = layers.Push(10);
    EXPECT_EQ(layers.Capacity(), 1010u);
    EXPECT_EQ(layers.BlockCount(), 2u);
    // Every vertex of a block can be written, end to end.
    for (std::size_t i = 0; i < 1000; ++i) {
        first[i] = {1.0, 2.0, nullptr};
    }
    EXPECT_NE(second, first);
}

TEST(VertexLayers, GivesThePoppedBlockBackToAPushOfItsSize) {
    VertexLayers layers;
    layers.Push(4);
    TVertex* block = layers.Push(9);
    layers.Pop();
    EXPECT_EQ(layers.Spare(), 9u);
    // The same address shows that the spare itself was reused, which needs an exact match of size.
    EXPECT_EQ(layers.Push(9), block);
    EXPECT_EQ(layers.Spare(), 0u);
}

TEST(VertexLayers, KeepsOnlyOneSpare) {
    VertexLayers layers;
    layers.Push(4);
    layers.Push(9);
    layers.Push(36);
    layers.Pop();
    layers.Pop();
    // The second Pop replaces the spare of 36 with the block of 9, so 4 + 9 = 13 vertices remain
    // in two blocks, one in use and one spare.
    EXPECT_EQ(layers.Spare(), 9u);
    EXPECT_EQ(layers.Capacity(), 13u);
    EXPECT_EQ(layers.BlockCount(), 2u);
}

TEST(VertexLayers, RefusedPushLeavesTheLayersAsTheyWere) {
    VertexLayers layers;
    layers.Push(10);
    layers.Push(20);
    layers.Pop();
    SetMemoryProbe(NothingAvailable);
    // The spare of 20 doesn't match 30, so Push needs fresh storage. The refusal must not cost the
    // spare.
    EXPECT_THROW(layers.Push(30), std::bad_alloc);
    // This test has no fixture to reset the probe, so it does so itself; EXPECT_THROW carries on
    // after a failure, so the line is still reached.
    SetMemoryProbe(nullptr);
    EXPECT_EQ(layers.Capacity(), 30u);
    EXPECT_EQ(layers.Spare(), 20u);
    EXPECT_EQ(layers.BlockCount(), 2u);
}

} // namespace
} // namespace nivex
