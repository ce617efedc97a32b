// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fixture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <set>

namespace nivex {
namespace {

using testing::ModelTest;

// Steps the model forward and back and compares its counters and its outline with walks or
// captures taken beforehand. The expected sizes follow from each step turning one segment into
// four: an edge has 4^(g-1) sides at generation g, computed here by shifting two bits per power,
// and the closed list has three edges' worth of vertices plus the repeated first one.
std::uint64_t PowerOfFour(int exponent) {
    return std::uint64_t{1} << (2 * exponent);
}

// The parameter is a generation; the first test arrives at it, the second starts from it.
class GenerationTest : public ModelTest, public ::testing::WithParamInterface<int> {};

TEST_P(GenerationTest, StepForwardKeepsEveryVertexOfThePreviousGeneration) {
    const int g = GetParam();
    const auto triangle = Walk();
    // The triangle is generation 1, so g - 2 steps stop just short of g: for 5, three steps reach
    // 4 and the step under test makes 5.
    Advance(g - 2);
    const auto previous = Walk();
    model_.NextGeneration();

    EXPECT_EQ(model_.Generation(), g);
    EXPECT_EQ(model_.SidesPerEdge(), PowerOfFour(g - 1));
    const auto seen = Walk();
    ASSERT_EQ(seen.size(), 3 * model_.SidesPerEdge() + 1);
    EXPECT_EQ(seen.front(), triangle.front());
    EXPECT_EQ(seen.back(), triangle.back());
    for (std::size_t i = 0; i < previous.size(); ++i) {
        // Three new vertices follow each old one, so old vertex i moves to place 4i: from the
        // triangle, places 0 to 3 become 0, 4, 8 and 12 of 13. The message counts from 1.
        ASSERT_EQ(seen[4 * i], previous[i]) << "vertex " << 4 * i + 1;
    }
}

// Goes one generation beyond the parameter and returns, so the capture has to match in full, not
// just in shape.
TEST_P(GenerationTest, StepForwardAndBackIsBitIdentical) {
    Advance(GetParam() - 1);
    const auto before = CaptureModel();
    model_.NextGeneration();
    ASSERT_TRUE(model_.PreviousGeneration());
    EXPECT_EQ(CaptureModel(), before);
}

INSTANTIATE_TEST_SUITE_P(Generations, GenerationTest, ::testing::Values(2, 3, 5, 9));

TEST_F(ModelTest, PreviousGenerationAtTheTriangleDoesNothing) {
    const auto before = CaptureModel();
    EXPECT_FALSE(model_.PreviousGeneration());
    EXPECT_EQ(CaptureModel(), before);
}

TEST_F(ModelTest, EightStepsForwardAndEightBackReturnToTheTriangle) {
    const auto triangle = CaptureModel();
    Advance(8);
    EXPECT_EQ(model_.Generation(), 9u);
    EXPECT_EQ(model_.SidesPerEdge(), 65536u);
    // 3 * 65536 segments and the closing vertex.
    EXPECT_EQ(Walk().size(), 196609u);
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(model_.PreviousGeneration());
    }
    EXPECT_EQ(CaptureModel(), triangle);
    // One step back too many is refused and must leave the triangle as it is.
    EXPECT_FALSE(model_.PreviousGeneration());
    EXPECT_EQ(CaptureModel(), triangle);
}

TEST_F(ModelTest, BuildTriangleDropsTheWholeOldList) {
    const auto fresh = CaptureModel();
    Advance(4);
    const auto old = Walk();
    // Generation 5 has 3 * 256 segments, plus the closing vertex.
    ASSERT_EQ(old.size(), 769u);
    model_.BuildTriangle(505);

    EXPECT_EQ(model_.Generation(), 1u);
    EXPECT_EQ(model_.SidesPerEdge(), 1u);
    const auto seen = Walk();
    ASSERT_EQ(seen.size(), 4u);
    // Old addresses are only compared, never followed, since the vertices behind them are no
    // longer part of the model.
    std::set<const TVertex*> oldAddresses;
    for (const auto& v : old) {
        oldAddresses.insert(v.Address);
    }
    for (const auto& v : seen) {
        EXPECT_EQ(oldAddresses.count(v.Address), 0u);
        // Subtracting the start of the array gives the index of v, which works because v is a
        // reference into seen. Only coordinates are compared, as the new triangle lies at other
        // addresses.
        EXPECT_EQ(v.X, fresh.Vertices[&v - seen.data()].X);
        EXPECT_EQ(v.Y, fresh.Vertices[&v - seen.data()].Y);
    }
}

} // namespace
} // namespace nivex
