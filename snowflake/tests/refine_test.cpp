// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fixture.h"
#include "snowflake/koch_geometry.h"
#include "snowflake/koch_list.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace nivex {
namespace {

using testing::ModelTest;

// Generation 2 at S = 505, each coordinate the shortest decimal that reads back as the double.
const std::vector<Point> Generation2At505{
    {50, 368.8742631289132},
    {117.33333333333333, 252.2495087526088},
    {50.00000000000001, 135.6247543763044},
    {184.66666666666666, 135.6247543763044},
    {252, 19},
    {319.3333333333333, 135.6247543763044},
    {454, 135.6247543763044},
    {386.66666666666663, 252.2495087526088},
    {454, 368.8742631289132},
    {319.33333333333337, 368.8742631289132},
    {252, 485.4990175052176},
    {184.66666666666669, 368.8742631289132},
    {50, 368.8742631289132},
};

TEST_F(ModelTest, GenerationTwoIsBitExact) {
    // The triangle is a closed list of 4 vertices, the first corner repeated at the end. Its 3
    // segments gain 3 points each, hence 13 vertices.
    model_.NextGeneration();
    const auto seen = Walk();
    ASSERT_EQ(seen.size(), Generation2At505.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].X, Generation2At505[i].X) << "vertex " << i + 1;
        EXPECT_EQ(seen[i].Y, Generation2At505[i].Y) << "vertex " << i + 1;
    }
}

// The same step evaluated in doubles throughout, to show the case the extended rule decides.
Point BumpInDoubles(Point a, Point b, double Cos30, double Sin30) {
    // The tip is a, plus a third of the segment, plus that third turned by 60 degrees. From (0, 0)
    // to (9, 0), dx is 3 and dy is 0, which gives x = 0 + 3 + 1.5 = 4.5 and y = -3 * Cos30, about
    // -2.6.
    const double dx = (b.X - a.X) / 3;
    const double dy = (b.Y - a.Y) / 3;
    return {a.X + dx + Sin30 * dx + Cos30 * dy, a.Y + dy - Cos30 * dx + Sin30 * dy};
}

TEST_F(ModelTest, BumpOnTheBaseAt404LandsOnTheHalfPixel) {
    model_.BuildTriangle(404);
    const auto triangle = Walk();
    model_.NextGeneration();
    const auto seen = Walk();
    ASSERT_EQ(seen.size(), 13u);
    // Each old segment now spans four links, so the third one starts at index 8 and its tip is two
    // further on, at 10.
    EXPECT_EQ(seen[10].X, 201.5);
    // Rounded half to even this is column 202; the double-only value would fall to 201.
    const Point doubles =
        BumpInDoubles({triangle[2].X, triangle[2].Y}, {triangle[3].X, triangle[3].Y},
                      model_.Cos30(), model_.Sin30());
    EXPECT_EQ(doubles.X, 201.49999999999997);
    EXPECT_EQ(std::nearbyint(seen[10].X), 202.0);
}

TEST(RefineRun, OfASingleVertexChangesNothing) {
    TVertex lone{3, 4, nullptr};
    ASSERT_EQ(CountSegments(&lone), 0u);
    // No segment means no new vertices, so the output pointer may be null and the two angle values
    // are arbitrary.
    EXPECT_EQ(RefineRun(&lone, 0, nullptr, 0.5, 0.5), 0u);
    EXPECT_EQ(lone.Next, nullptr);
    EXPECT_EQ(lone.X, 3);
    EXPECT_EQ(lone.Y, 4);
}

TEST_F(ModelTest, RefineOfAnyListInsertsThreePointsPerSegment) {
    TVertex b{9, 0, nullptr};
    TVertex a{0, 0, &b};
    // The caller owns the new vertices and must provide three per segment; they have to outlive
    // their place in the list.
    TVertex out[3];
    ASSERT_EQ(CountSegments(&a), 1u);
    EXPECT_EQ(RefineRun(&a, 1, out, model_.Cos30(), model_.Sin30()), 1u);
    const auto seen = Walk(&a);
    ASSERT_EQ(seen.size(), 5u);
    // The end vertices keep their storage and the new ones are linked between them in the order of
    // out, giving x = 0, 3, 4.5, 6, 9.
    EXPECT_EQ(seen.back().Address, &b);
    EXPECT_EQ(seen[1].Address, &out[0]);
    EXPECT_EQ(seen[3].Address, &out[2]);
    // A segment running right gets its bump upward on screen.
    EXPECT_EQ(seen[1].X, 3);
    EXPECT_EQ(seen[2].X, 4.5);
    EXPECT_LT(seen[2].Y, 0);
    EXPECT_EQ(seen[3].X, 6);
}

TEST_F(ModelTest, CoarsenRunUndoesTheRefinementOfItsSegments) {
    Advance(2);
    const auto before = Walk();
    TVertex* first = model_.FirstVertex();
    // There is room for all 48 segments of generation 3, but only the first 5 are refined, which
    // adds 15 vertices to the 49. The model's list runs through this vector until CoarsenRun takes
    // them out again.
    std::vector<TVertex> out(3 * CountSegments(first));
    RefineRun(first, 5, out.data(), model_.Cos30(), model_.Sin30());
    ASSERT_EQ(Walk().size(), before.size() + 15);
    CoarsenRun(first, 5);
    // SeenVertex compares addresses too, so this also proves that the original vertices are linked
    // again, not copies of them.
    EXPECT_EQ(Walk(), before);
}

// A list of its own, as the triangle's four corners.
class UnlinkNextTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        const auto triangle = Walk();
        for (std::size_t i = 0; i < 4; ++i) {
            // Only the coordinates come from the model. The links point within list_, so unlinking
            // here leaves the model's own list alone.
            list_[i] = {triangle[i].X, triangle[i].Y, i < 3 ? &list_[i + 1] : nullptr};
        }
    }
    TVertex list_[4];
};

TEST_F(UnlinkNextTest, OfTheLastVertexChangesNothing) {
    const auto before = Walk(list_);
    UnlinkNext(&list_[3]);
    EXPECT_EQ(Walk(list_), before);
}

TEST_F(UnlinkNextTest, RemovesOnlyTheSuccessor) {
    const auto before = Walk(list_);
    UnlinkNext(list_);
    const auto after = Walk(list_);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[0]);
    // The third corner moves up with its address unchanged. Addresses matter here because the
    // first and last corners share their coordinates.
    EXPECT_EQ(after[1], before[2]);
    EXPECT_EQ(after[2], before[3]);
}

} // namespace
} // namespace nivex
