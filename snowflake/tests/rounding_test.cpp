#include "snowflake/extended.h"
#include "snowflake/koch_geometry.h"
#include "snowflake/snowflake.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

namespace nivex {
namespace {

TEST(StoreDouble, RoundsHalfwayCasesToEven) {
    const long double ulp = std::ldexp(1.0L, -52); // of a double in [1, 2)
    EXPECT_EQ(StoreDouble(1.0L + ulp / 2), 1.0);
    EXPECT_EQ(StoreDouble(1.0L + 3 * ulp / 2), static_cast<double>(1.0L + 2 * ulp));
    EXPECT_EQ(StoreDouble(1.0L + ulp / 2 + std::ldexp(1.0L, -63)), static_cast<double>(1.0L + ulp));
}

struct RoundCase {
    long double In;
    long long Out;
};

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, GoesToNearestWithTiesToEven) {
    EXPECT_EQ(RoundHalfEven(GetParam().In), GetParam().Out);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundHalfEvenTest,
                         ::testing::Values(RoundCase{0.5L, 0}, RoundCase{1.5L, 2},
                                           RoundCase{2.5L, 2}, RoundCase{466.5L, 466},
                                           RoundCase{372.968L, 373}, RoundCase{466.499L, 466},
                                           RoundCase{0.49999999999999999L, 0}));

TEST(AngleConstants, AreTheRoundedRootOfThreeHalvedAndOneHalf) {
    const Snowflake model;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(model.Cos30()), 0x3FEBB67AE8584CAAu);
    EXPECT_EQ(model.Cos30(), 0.8660254037844386);
    EXPECT_EQ(model.Sin30(), 0.5);
}

TEST(ThirdOf, DividesTheExtendedDifference) {
    EXPECT_EQ(ThirdOf(50.0, 252.0), 67.33333333333333);
    EXPECT_EQ(ThirdOf(454.0, 50.0), -134.66666666666666);
}

} // namespace
} // namespace nivex
