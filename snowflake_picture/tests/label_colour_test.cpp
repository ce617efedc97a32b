// SPDX-License-Identifier: GPL-3.0-or-later
// The square's labels on any background, under any text colour: in the text colour while it
// stands out from the square, else in black or white, whichever stands out more.
#include "snowflake_picture/label_colour.h"

#include <gtest/gtest.h>

namespace nivex {
namespace {

TEST(LabelColour, IsTheTextColourWhereItStandsOut) {
    EXPECT_EQ(LabelColourOn(0x000000, 0xffffff), 0x000000u);
    EXPECT_EQ(LabelColourOn(0xffffff, 0x000000), 0xffffffu);
    EXPECT_EQ(LabelColourOn(0x000080, 0xffffc8), 0x000080u);
}

TEST(LabelColour, IsBlackOrWhiteWhereTheTextColourWouldVanish) {
    EXPECT_EQ(LabelColourOn(0xffffff, 0xffffff), 0x000000u);
    EXPECT_EQ(LabelColourOn(0xe6e6e6, 0xffffff), 0x000000u);
    EXPECT_EQ(LabelColourOn(0x000000, 0x000000), 0xffffffu);
    EXPECT_EQ(LabelColourOn(0x000000, 0x0000a0), 0xffffffu);
    EXPECT_EQ(LabelColourOn(0x000000, 0x123456), 0xffffffu);
}

// Where black and white stand out alike, black: the form's own text colour.
TEST(LabelColour, TakesBlackWhereBothStandOutAlike) {
    // Mid grey: about 4.6 against black and 4.5 against white.
    EXPECT_EQ(LabelColourOn(0x777777, 0x777777), 0x000000u);
    EXPECT_GT(ContrastRatio(0x000000, 0x777777), ContrastRatio(0xffffff, 0x777777));
}

TEST(LabelColour, ContrastIsTheGuidelinesRatio) {
    EXPECT_DOUBLE_EQ(ContrastRatio(0x000000, 0xffffff), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(0x123456, 0x123456), 1.0);
    EXPECT_NEAR(ContrastRatio(0x767676, 0xffffff), 4.54, 0.01);
}

} // namespace
} // namespace nivex
