#include "model_fixture.h"
#include "snowflake/available_memory.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <new>
#include <optional>
#include <set>

namespace nivex {
namespace {

using testing::ModelTest;

std::optional<std::uint64_t> OneMebibyteAvailable() {
    return 1u << 20;
}
std::optional<std::uint64_t> NothingAvailable() {
    return 0;
}

// The model with the system reporting little memory as available.
class ScarceMemoryTest : public ModelTest {
protected:
    void TearDown() override { SetMemoryProbe(nullptr); }
};

TEST_F(ModelTest, StorageHoldsNoMoreThanTheVerticesOnceTheyOutgrowTheFirstBlock) {
    Advance(8);
    EXPECT_EQ(model_.Storage().Capacity(), 3 * model_.SidesPerEdge() + 1);
    EXPECT_EQ(model_.Storage().Spare(), 0u);
}

TEST_F(ModelTest, VerticesRemovedByStepsBackAreReusedByStepsForward) {
    Advance(7);
    const std::size_t capacity = model_.Storage().Capacity();
    const std::size_t blocks = model_.Storage().BlockCount();
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(model_.PreviousGeneration());
        }
        EXPECT_EQ(model_.Storage().Spare(), capacity - (3 * model_.SidesPerEdge() + 1));
        Advance(4);
    }
    EXPECT_EQ(model_.Storage().Capacity(), capacity);
    EXPECT_EQ(model_.Storage().BlockCount(), blocks);
    EXPECT_EQ(model_.Storage().Spare(), 0u);
}

TEST_F(ModelTest, BuildTriangleReleasesTheStorageOfTheOldList) {
    Advance(8);
    ASSERT_GT(model_.Storage().BlockCount(), 1u);
    model_.BuildTriangle(505);
    EXPECT_EQ(model_.Storage().BlockCount(), 1u);
    EXPECT_EQ(model_.Storage().Capacity(), VertexPool::MinBlockVertices);
}

TEST_F(ScarceMemoryTest, NextGenerationIsRefusedAndTheModelUntouched) {
    Advance(6);
    const auto before = CaptureModel();
    SetMemoryProbe(OneMebibyteAvailable); // generation 8 needs 3.4 MiB more
    EXPECT_NO_THROW(model_.NextGeneration());
    const auto atSeven = CaptureModel();
    EXPECT_THROW(model_.NextGeneration(), std::bad_alloc);
    EXPECT_EQ(CaptureModel(), atSeven);
    ASSERT_TRUE(model_.PreviousGeneration());
    EXPECT_EQ(CaptureModel(), before);
}

TEST_F(ScarceMemoryTest, RefineIsRefusedAndTheListUntouched) {
    Advance(7);
    const auto before = CaptureModel();
    SetMemoryProbe(OneMebibyteAvailable);
    EXPECT_THROW(model_.Refine(model_.FirstVertex()), std::bad_alloc);
    EXPECT_EQ(CaptureModel(), before);
}

TEST_F(ScarceMemoryTest, StepsForwardIntoReusedVerticesNeedNoNewMemory) {
    Advance(8);
    const auto atNine = CaptureModel();
    ASSERT_TRUE(model_.PreviousGeneration());
    ASSERT_TRUE(model_.PreviousGeneration());
    SetMemoryProbe(NothingAvailable);
    EXPECT_NO_THROW(Advance(2));
    EXPECT_EQ(CaptureModel().Vertices.size(), atNine.Vertices.size());
    EXPECT_THROW(model_.NextGeneration(), std::bad_alloc);
    EXPECT_EQ(model_.Generation(), 9u);
}

TEST(VertexPool, PacksFreshVerticesWithoutHeaders) {
    VertexPool pool;
    pool.Reserve(VertexPool::MinBlockVertices);
    TVertex* first = pool.Take();
    for (std::size_t i = 1; i < VertexPool::MinBlockVertices; ++i) {
        ASSERT_EQ(pool.Take(), first + i);
    }
    EXPECT_EQ(pool.Spare(), 0u);
}

TEST(VertexPool, GivesBackWhatWasReturnedBeforeFreshStorage) {
    VertexPool pool;
    pool.Reserve(3);
    TVertex* a = pool.Take();
    TVertex* b = pool.Take();
    EXPECT_NE(a, b);
    pool.Give(a);
    EXPECT_EQ(pool.Take(), a);
}

TEST(VertexPool, KeepsTheTailOfABlockWhenANewOneIsNeeded) {
    VertexPool pool;
    pool.Reserve(1);
    std::set<TVertex*> taken{pool.Take()};
    const std::size_t count = 2 * VertexPool::MinBlockVertices;
    pool.Reserve(count);
    EXPECT_EQ(pool.Capacity(), pool.Spare() + 1);
    for (std::size_t i = 0; i < count; ++i) {
        taken.insert(pool.Take());
    }
    EXPECT_EQ(taken.size(), count + 1);
    EXPECT_EQ(pool.Spare(), pool.Capacity() - taken.size());
}

TEST(VertexPool, RefusedReserveLeavesThePoolAsItWas) {
    VertexPool pool;
    pool.Reserve(10);
    SetMemoryProbe(NothingAvailable);
    EXPECT_THROW(pool.Reserve(VertexPool::MinBlockVertices + 1), std::bad_alloc);
    SetMemoryProbe(nullptr);
    EXPECT_EQ(pool.Spare(), VertexPool::MinBlockVertices);
    EXPECT_EQ(pool.BlockCount(), 1u);
}

} // namespace
} // namespace nivex
