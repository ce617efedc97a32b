// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_picture/pixel_rounding.h"

#include <climits>
#include <gtest/gtest.h>
#include <limits>

namespace nivex {
namespace {

// Checks the rounding of a double to an int pixel, to the nearest with ties to even, through one
// table of cases. RoundToPixel and RoundToPixelPortably must both give the pixel listed, which
// also holds the two to the same results. PixelPoint::Round then takes the same values in X and in
// Y, and its equality is tried on a few chosen points. Values an int cannot hold, NaN included,
// are expected as INT_MIN.
struct RoundingCase {
    const char* name;
    double value;
    int pixel;
};

class RoundToPixelTest : public testing::TestWithParam<RoundingCase> {};

TEST_P(RoundToPixelTest, GoesToNearestWithHalvesToEven) {
    EXPECT_EQ(RoundToPixel(GetParam().value), GetParam().pixel);
    EXPECT_EQ(RoundToPixelPortably(GetParam().value), GetParam().pixel);
}

TEST_P(RoundToPixelTest, PointRoundsEachCoordinateAlike) {
    // The case goes into X here and into Y below, beside a fixed tie: 7.5 goes to the even 8, -1.5
    // to the even -2.
    const PixelPoint p = PixelPoint::Round(GetParam().value, 7.5);
    EXPECT_EQ(p.X(), GetParam().pixel);
    EXPECT_EQ(p.Y(), 8);
    const PixelPoint q = PixelPoint::Round(-1.5, GetParam().value);
    EXPECT_EQ(q.X(), -2);
    EXPECT_EQ(q.Y(), GetParam().pixel);
}

// JustBelowHalf catches a rounding done as floor(x + 0.5): in double that sum is already 1.0,
// which would give 1 instead of 0.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundToPixelTest,
    testing::Values(RoundingCase{"TwoAndAHalf", 2.5, 2}, RoundingCase{"ThreeAndAHalf", 3.5, 4},
                    RoundingCase{"MinusTwoAndAHalf", -2.5, -2},
                    RoundingCase{"MinusThreeAndAHalf", -3.5, -4}, RoundingCase{"Half", 0.5, 0},
                    RoundingCase{"MinusHalf", -0.5, 0},
                    RoundingCase{"JustBelowHalf", 0.49999999999999994, 0},
                    RoundingCase{"JustAboveTwoAndAHalf", 2.5000000000000004, 3},
                    // The triangle's base and the bump below it in a 505 square.
                    RoundingCase{"Base", 368.8742631289132, 369},
                    RoundingCase{"BumpTip", 485.4990175052176, 485},
                    // The tip of a bump at 404, exact in extended, one ulp short in double.
                    RoundingCase{"ExactHalf", 201.5, 202},
                    RoundingCase{"OneUlpShortOfHalf", 201.49999999999997, 201},
                    RoundingCase{"LargestInRange", 2147483646.5, 2147483646},
                    RoundingCase{"BeyondRange", 1e300, INT_MIN},
                    RoundingCase{"BeyondRangeBelow", -1e300, INT_MIN},
                    RoundingCase{"NaN", std::numeric_limits<double>::quiet_NaN(), INT_MIN}),
    [](const testing::TestParamInfo<RoundingCase>& info) { return info.param.name; });

TEST(PixelPoint, EqualOnlyWhenBothCoordinatesAre) {
    const PixelPoint p = PixelPoint::Round(10.4, 20.6);
    // Both points are (10, 21): 10.4 and the tie 9.5 give 10, 20.6 and 21.4 give 21.
    EXPECT_EQ(p, PixelPoint::Round(9.5, 21.4));
    EXPECT_FALSE(p == PixelPoint::Round(10.4, 19.6));
    EXPECT_FALSE(p == PixelPoint::Round(11.4, 20.6));
    EXPECT_FALSE(p == PixelPoint::Round(21.0, 10.0));
}

} // namespace
} // namespace nivex
