#include "snowflake_window/pixel_rounding.h"

#include <climits>
#include <gtest/gtest.h>
#include <limits>

namespace nivex {
namespace {

struct RoundingCase {
    double value;
    int pixel;
};

class RoundToPixelTest : public testing::TestWithParam<RoundingCase> {};

TEST_P(RoundToPixelTest, GoesToNearestWithHalvesToEven) {
    EXPECT_EQ(RoundToPixel(GetParam().value), GetParam().pixel) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundToPixelTest,
    testing::Values(RoundingCase{2.5, 2}, RoundingCase{3.5, 4}, RoundingCase{-2.5, -2},
                    RoundingCase{-3.5, -4}, RoundingCase{0.5, 0}, RoundingCase{-0.5, 0},
                    RoundingCase{0.49999999999999994, 0}, RoundingCase{2.5000000000000004, 3},
                    // Apex and base of the triangle in a 505 square.
                    RoundingCase{368.8742631289132, 369}, RoundingCase{485.4990175052176, 485},
                    // The tip of a bump at 404, exact in extended, one ulp short in double.
                    RoundingCase{201.5, 202}, RoundingCase{201.49999999999997, 201},
                    RoundingCase{2147483646.5, 2147483646}, RoundingCase{1e300, INT_MAX},
                    RoundingCase{-1e300, INT_MIN},
                    RoundingCase{std::numeric_limits<double>::quiet_NaN(), INT_MIN}));

} // namespace
} // namespace nivex
