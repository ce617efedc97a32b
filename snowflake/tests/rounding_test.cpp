// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/standard_library.h"
#include "snowflake/koch_geometry.h"
#include "snowflake/roundings.h"
#include "snowflake/snowflake.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace nivex {
namespace {

using x87::Extended;

// With ulp = 2^-52, 1 + ulp/2 lies midway between 1 and 1 + ulp and goes to 1, whose last bit is
// even. 1 + 1.5 ulp lies midway between 1 + ulp and 1 + 2 ulp and goes up to the even 1 + 2^-51.
TEST(StoreDouble, RoundsHalfwayCasesToEven) {
    const Extended one(1.0);
    const Extended ulp(0x1p-52); // of a double in [1, 2)
    EXPECT_EQ(StoreDouble(one + ulp / Extended(2.0)), 1.0);
    EXPECT_EQ(StoreDouble(one + Extended(3.0) * ulp / Extended(2.0)), 1.0 + 0x1p-51);
    // 2^-63 is the last bit of an extended number in [1, 2), just enough to lift the sum over the
    // halfway point.
    EXPECT_EQ(StoreDouble(one + ulp / Extended(2.0) + Extended(0x1p-63)), 1.0 + 0x1p-52);
}

struct RoundCase {
    Extended In;
    std::int64_t Out;
};

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, GoesToNearestWithTiesToEven) {
    EXPECT_EQ(RoundHalfEven(GetParam().In), GetParam().Out);
}

// The last value needs its exact bits: the nearest double to it is 0.5 itself, so a double literal
// would test the tie again and not the case just below it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundHalfEvenTest,
    ::testing::Values(RoundCase{Extended(0.5), 0}, RoundCase{Extended(1.5), 2},
                      RoundCase{Extended(2.5), 2}, RoundCase{Extended(466.5), 466},
                      // 372.968, 466.499 and 0.49999999999999999, nearest
                      RoundCase{Extended::FromBits(0x4007, 0xBA7BE76C8B439581), 373},
                      RoundCase{Extended::FromBits(0x4007, 0xE93FDF3B645A1CAC), 466},
                      RoundCase{Extended::FromBits(0x3FFD, 0xFFFFFFFFFFFFFE8F), 0}));

TEST(AngleConstants, AreTheRoundedRootOfThreeHalvedAndOneHalf) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(StoredCos30()), 0x3FEBB67AE8584CAAu);
    const Snowflake model;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(model.Cos30()), 0x3FEBB67AE8584CAAu);
    EXPECT_EQ(model.Cos30(), 0.8660254037844386);
    EXPECT_EQ(model.Sin30(), 0.5);
}

// The difference is the second argument less the first, so the sign follows the direction: (252 -
// 50) / 3 is positive, (50 - 454) / 3 negative.
TEST(ThirdOf, DividesTheExtendedDifference) {
    EXPECT_EQ(ThirdOf(50.0, 252.0), 67.33333333333333);
    EXPECT_EQ(ThirdOf(454.0, 50.0), -134.66666666666666);
}

} // namespace
} // namespace nivex
