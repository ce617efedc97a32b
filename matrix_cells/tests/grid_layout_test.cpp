// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/grid_layout.h"
#include "worked_examples.h"

#include <gtest/gtest.h>

namespace invermat {
namespace {

// Checks LayoutFor against a table of orders, each tried as a later layout and as the first one.
// Only the grid's side differs between the two: 108 against 117 at order 2.
class LayoutTable : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(LayoutTable, GivesTheWindowAndTheGrid) {
    const LayoutRow& row = GetParam();
    const auto n = static_cast<std::uint8_t>(row.n);
    EXPECT_EQ(LayoutFor(n, false),
              (GridLayout{row.formWidth, row.formHeight, 164, row.gridTop, row.gridSide, 50, 1}));
    EXPECT_EQ(LayoutFor(n, true), (GridLayout{row.formWidth, row.formHeight, 164, row.gridTop,
                                              row.firstGridSide, 50, 1}));
}

INSTANTIATE_TEST_SUITE_P(Orders, LayoutTable, ::testing::ValuesIn(LayoutRows));

} // namespace
} // namespace invermat
