// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fixture.h"
#include "snowflake/koch_geometry.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace nivex {
namespace {

// What a square of side S should give: whole pixels for the layout, doubles for the vertices. For
// S = 505, Side is 404, the corners stand at Left = 50 and 50 + 404 = 454 with the apex midway at
// 252, and the corners' Y is Top + Side·cos 30° = 19 + 349.874.
struct TriangleCase {
    std::uint16_t S;
    std::uint16_t Side, Left, Height, Top;
    Point Corner, Apex, RightCorner;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TriangleCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const TriangleCase& c, std::ostream* os) {
    *os << "S=" << c.S;
}

class TriangleTest : public ::testing::TestWithParam<TriangleCase> {
protected:
    Snowflake model_;
};

// Checks the whole-pixel layout apart from the vertices, so that a rounding error can be told from
// an error in building the list.
TEST_P(TriangleTest, LayoutCentresTheFinishedSnowflake) {
    const TriangleCase& c = GetParam();
    const TriangleLayout layout = LayOutTriangle(c.S, model_.Cos30(), model_.Sin30());
    EXPECT_EQ(layout.Side, c.Side);
    EXPECT_EQ(layout.Left, c.Left);
    EXPECT_EQ(layout.Height, c.Height);
    EXPECT_EQ(layout.Top, c.Top);
}

// With y growing downward, lower left, apex, lower right is clockwise on the screen. Three sides
// take four vertices, as the list ends with a repeat of the first corner.
TEST_P(TriangleTest, BuildsTheClosedOutlineClockwise) {
    const TriangleCase& c = GetParam();
    model_.BuildTriangle(c.S);
    const auto seen = testing::Walk(model_);
    ASSERT_EQ(seen.size(), 4u);
    const std::vector<Point> expected{c.Corner, c.Apex, c.RightCorner, c.Corner};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i].X, expected[i].X) << "vertex " << i + 1;
        EXPECT_EQ(seen[i].Y, expected[i].Y) << "vertex " << i + 1;
    }
    // Equal coordinates alone would also fit a list that links back to its first vertex, and a
    // walk to the null link would never end on that.
    EXPECT_NE(seen[0].Address, seen[3].Address) << "the closing vertex is a vertex of its own";
    EXPECT_EQ(model_.Generation(), 1u);
    EXPECT_EQ(model_.SidesPerEdge(), 1u);
}

// Squares of 0 and 1 have a side of 0, so all their vertices coincide at the origin, but the list
// still has four. A square of 2 gives a side of 1 and shows that the vertices keep their fractions
// while the layout is whole.
INSTANTIATE_TEST_SUITE_P(
    Squares, TriangleTest,
    ::testing::Values(
        TriangleCase{
            505, 404, 50, 466, 19, {50, 368.8742631289132}, {252, 19}, {454, 368.8742631289132}},
        // 372.968... goes to 373, not down to 372 (which would give a top margin of 16).
        TriangleCase{404,
                     323,
                     40,
                     373,
                     15,
                     {40, 294.72620542237365},
                     {201.5, 15},
                     {363, 294.72620542237365}},
        TriangleCase{0, 0, 0, 0, 0, {0, 0}, {0, 0}, {0, 0}},
        TriangleCase{1, 0, 0, 0, 0, {0, 0}, {0, 0}, {0, 0}},
        TriangleCase{2, 1, 0, 1, 0, {0, 0.8660254037844386}, {0.5, 0}, {1, 0.8660254037844386}},
        // The largest square: 4·S still fits the unsigned arithmetic, S − h stays positive.
        TriangleCase{65535,
                     52428,
                     6553,
                     60539,
                     2498,
                     {6553, 47901.97986961055},
                     {32767, 2498},
                     {58981, 47901.97986961055}}));

} // namespace
} // namespace nivex
