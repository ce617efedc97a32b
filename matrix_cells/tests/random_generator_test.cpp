// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/random_generator.h"

#include <array>
#include <gtest/gtest.h>

namespace invermat {
namespace {

// Pins the generator to exact draws and states, starting each test from state 0 because the state
// is global. A draw first advances the state and then scales it to the range, so the order of
// calls decides every value.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { RandomState = 0; }
};

TEST_F(RandomTest, DrawsTheSameSequenceFromStateZero) {
    // 20 minus the draws: the first two order-3 fills of the window.
    constexpr std::array<int, 18> expected{20, 19, -14, 12, 10,  -6, 8, 14,  6,
                                           3,  17, 2,   18, -13, 18, 9, -16, 6};
    for (const int value : expected) {
        // Draws of 0 to 39 give values from 20 down to -19. From state 0 the first draw is 0,
        // hence 20.
        EXPECT_EQ(20 - Random(40), value);
    }
}

TEST_F(RandomTest, AdvancesTheStateByTheLinearCongruence) {
    Random(40);
    EXPECT_EQ(RandomState, 1u);
    Random(40);
    // The step is state × 134775813 + 1 modulo 2^32: 0 gives 1, and 1 gives 134775814.
    EXPECT_EQ(RandomState, 134775814u);
    RandomState = 0xFFFFFFFFu;
    // The product wraps at 32 bits before it is widened. The draw is the high half of state ×
    // range, here 38.
    EXPECT_EQ(Random(40),
              static_cast<int>((std::uint64_t{0xFFFFFFFFu * 134775813u + 1u} * 40) >> 32));
}

TEST_F(RandomTest, StaysBelowTheRange) {
    for (int k = 0; k < 1000; ++k) {
        const int r = Random(40);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 40);
    }
    EXPECT_EQ(Random(1), 0);
}

} // namespace
} // namespace invermat
