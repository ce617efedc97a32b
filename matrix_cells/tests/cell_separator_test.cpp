// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/cell_separator.h"

#include <gtest/gtest.h>

namespace invermat {
namespace {

TEST(CellSeparator, IsTheLocalesOneCharacterPoint) {
    EXPECT_EQ(CellSeparatorOf(","), ',');
    EXPECT_EQ(CellSeparatorOf("."), '.');
    EXPECT_EQ(CellSeparatorOf("/"), '/');
}

// Only a one-byte character can stand in the cell texts' grammar.
TEST(CellSeparator, FallsBackToThePointForAnyOtherPoint) {
    EXPECT_EQ(CellSeparatorOf("\u066B"), '.') << "the Arabic decimal separator";
    EXPECT_EQ(CellSeparatorOf(""), '.');
    EXPECT_EQ(CellSeparatorOf(" "), '.');
    EXPECT_EQ(CellSeparatorOf("\t"), '.');
    EXPECT_EQ(CellSeparatorOf("\x7F"), '.');
    EXPECT_EQ(CellSeparatorOf(",,"), '.');
}

} // namespace
} // namespace invermat
