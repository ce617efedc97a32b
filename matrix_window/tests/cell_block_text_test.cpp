// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/cell_block_text.h"

#include <gtest/gtest.h>

namespace invermat {
namespace {

struct BlockCase {
    const char* what;
    QString text;
    CellBlock block;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its label
// instead of the raw bytes of the struct.
void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.what;
}

class ClipboardText : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ClipboardText, ReadsAsABlockOfCells) {
    EXPECT_EQ(TextToBlock(GetParam().text), GetParam().block);
}

// A line break closes a row instead of opening one, so "\t 7 \n\n" is two rows, the second with
// one empty cell. Even an empty text gives one row of one cell, never an empty block.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClipboardText,
    ::testing::Values(
        BlockCase{"one text", "1,5", {{"1,5"}}},
        BlockCase{"a spreadsheet's rows", "1\t2\t3\n4\t5\t6\n", {{"1", "2", "3"}, {"4", "5", "6"}}},
        BlockCase{"Windows line breaks", "1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
        BlockCase{"old Mac line breaks", "1\r2", {{"1"}, {"2"}}},
        BlockCase{"ragged rows", "1\n2\t3\t4", {{"1"}, {"2", "3", "4"}}},
        // Spaces and empty cells are cell texts like typed ones.
        BlockCase{"empty cells and spaces kept", "\t 7 \n\n", {{"", " 7 "}, {""}}},
        BlockCase{"nothing", "", {{""}}}));

TEST(ClipboardText, RowsOfTabPartedTextsReadBack) {
    const CellBlock block{{"0,600000", "-0,700000"}, {"", "abc"}};
    // No break follows the last row.
    EXPECT_EQ(BlockToText(block), "0,600000\t-0,700000\n\tabc");
    EXPECT_EQ(TextToBlock(BlockToText(block)), block);
}

} // namespace
} // namespace invermat
