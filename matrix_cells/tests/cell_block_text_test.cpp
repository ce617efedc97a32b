// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/cell_block_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace invermat {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The texts of a block of cells, row by row.
Rows TextsOf(const CellTexts& cells, const CellRange& block) {
    Rows rows;
    // Both ends of a range are inclusive, so {0, 0, 1, 1} gives two rows of two texts.
    for (int row = block.top; row <= block.bottom; ++row) {
        rows.emplace_back();
        for (int column = block.left; column <= block.right; ++column) {
            rows.back().push_back(cells.Cell(column, row));
        }
    }
    return rows;
}

// A clipboard text and the cells it must give. The rows of `block` may differ in length, as a
// ragged text leaves them.
struct BlockCase {
    const char* what;
    std::string text;
    Rows block; // as pasted from the top-left cell of an empty grid
};

// GoogleTest finds this overload by argument type and names a failing case by its description.
void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.what;
}

// The plain TEST cases below share this name but do not use the fixture; the parameterised ones
// run as Texts/ClipboardText.
class ClipboardText : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ClipboardText, PastesAsABlockOfCells) {
    CellTexts cells;
    // The room given is the store's whole side, so none of these small blocks is cropped.
    const auto pasted = PasteBlock(cells, GetParam().text, 0, 0, CellTexts::Side, CellTexts::Side);
    ASSERT_TRUE(pasted.has_value());
    const Rows& expected = GetParam().block;
    std::size_t widest = 0;
    // The pasted range is as wide as the longest row: "1\n2\t3\t4" reports columns 0 to 2 although
    // its first row has one text.
    for (const auto& row : expected) {
        widest = std::max(widest, row.size());
    }
    EXPECT_EQ(*pasted, (CellRange{0, 0, static_cast<int>(widest) - 1,
                                  static_cast<int>(expected.size()) - 1}));
    Rows shown = TextsOf(cells, *pasted);
    // In the ragged case row 0 is read back as three texts and cut to one, so the two cells after
    // it are not compared.
    for (std::size_t r = 0; r < expected.size(); ++r) {
        shown[r].resize(expected[r].size()); // a short row leaves the rest of its cells
    }
    EXPECT_EQ(shown, expected);
}

// A final line break ends the last row and starts no new one, and "\r\n" counts as one break. So
// "a\r\r\nb\n\rc" splits at "\r", "\r\n", "\n" and "\r", which gives five rows, two of them empty.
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
        BlockCase{"a lone line break empties the cell", "\n", {{""}}},
        BlockCase{
            "a break of each kind in a row", "a\r\r\nb\n\rc", {{"a"}, {""}, {"b"}, {""}, {"c"}}}));

TEST(ClipboardText, AnEmptyTextPastesNothing) {
    CellTexts cells;
    cells.SetCell(0, 0, "7");
    // No text means no range and no write, whereas a lone line break is one empty cell and would
    // erase the "7".
    EXPECT_FALSE(PasteBlock(cells, "", 0, 0, 3, 3).has_value());
    EXPECT_EQ(cells.Cell(0, 0), "7");
}

// Texts beyond the grid's rows and columns are dropped and leave the store's
// hidden cells as they were.
TEST(ClipboardText, StopsAtTheGridsEdges) {
    CellTexts cells;
    // Pasting from column 1 would put "c" at column 3 of row 1, exactly here, if the grid's width
    // of 3 did not stop it.
    cells.SetCell(3, 1, "hidden");
    // From (1, 1) a 3 x 3 grid has room for two columns and two rows, so "c", "f" and the whole
    // third row are dropped.
    const auto pasted = PasteBlock(cells, "a\tb\tc\nd\te\tf\ng\th\ti\n", 1, 1, 3, 3);
    ASSERT_TRUE(pasted.has_value());
    EXPECT_EQ(*pasted, (CellRange{1, 1, 2, 2}));
    EXPECT_EQ(
        TextsOf(cells, {0, 0, 3, 3}),
        (Rows{{"", "", "", ""}, {"", "a", "b", "hidden"}, {"", "d", "e", ""}, {"", "", "", ""}}));
    EXPECT_FALSE(PasteBlock(cells, "x", 3, 0, 3, 3).has_value()) << "no room right of the grid";
}

// Ten megabytes of cells: only what falls in the grid is kept.
TEST(ClipboardText, AHugeTextKeepsWhatFits) {
    std::string text;
    for (int row = 0; row < 100000; ++row) {
        for (int column = 0; column < 10; ++column) {
            text += "-12,5e3";
            text += column < 9 ? '\t' : '\n';
        }
    }
    // Seven characters and one break per cell, ten cells a row and 100000 rows make exactly
    // 8,000,000 bytes.
    ASSERT_GE(text.size(), 8'000'000u);
    CellTexts cells;
    const auto pasted = PasteBlock(cells, text, 0, 0, 20, 20);
    ASSERT_TRUE(pasted.has_value());
    // The width comes from the text, ten columns, and the height from the grid, twenty rows.
    EXPECT_EQ(*pasted, (CellRange{0, 0, 9, 19}));
    EXPECT_EQ(cells.Cell(9, 19), "-12,5e3");
    EXPECT_EQ(cells.Cell(10, 0), "");
    const std::string oneRow(10'000'000, '7');
    ASSERT_TRUE(PasteBlock(cells, oneRow, 0, 0, 20, 20).has_value());
    EXPECT_EQ(cells.Cell(0, 0).size(), oneRow.size()) << "a cell keeps its text whole";
}

TEST(ClipboardText, CopiesRowsOfTabPartedTextsThatPasteBack) {
    CellTexts cells;
    cells.SetCell(0, 0, "0,600000");
    cells.SetCell(1, 0, "-0,700000");
    cells.SetCell(1, 1, "abc");
    const std::string text = CopyBlock(cells, {0, 0, 1, 1});
    // The last row gets no line break, and the empty cell (0, 1) still gets its tab, without which
    // "abc" would paste back one column too far left.
    EXPECT_EQ(text, "0,600000\t-0,700000\n\tabc");
    CellTexts copy;
    // A refused paste would give an empty optional, which is unequal to the range, so this checks
    // success as well.
    EXPECT_EQ(PasteBlock(copy, text, 2, 3, 20, 20), (CellRange{2, 3, 3, 4}));
    EXPECT_EQ(TextsOf(copy, {2, 3, 3, 4}), TextsOf(cells, {0, 0, 1, 1}));
    EXPECT_EQ(CopyBlock(cells, {1, 1, 1, 1}), "abc");
}

// A spreadsheet's copy of one cell ends with a line break, which the cell's text does not hold.
TEST(ClipboardText, OneCellIsItsTextWithoutTheLineBreak) {
    for (const auto& [text, single] :
         std::vector<std::pair<std::string, std::string>>{{"1,5", "1,5"},
                                                          {"1,5\n", "1,5"},
                                                          {"1,5\r\n", "1,5"},
                                                          {"1,5\r", "1,5"},
                                                          {" 7 ", " 7 "},
                                                          {"\n", ""},
                                                          {"", ""}}) {
        // An empty text is one empty cell here, unlike in PasteBlock, which pastes nothing for it.
        EXPECT_EQ(SingleCellText(text), single) << text;
    }
    // One closing break is forgiven, but a second one makes a second, empty row, and a tab makes a
    // second cell even with nothing after it.
    for (const std::string text : {"5\t7", "1\n2", "1\n\n", "1\r\n\r\n", "\t", "1\t\n"}) {
        EXPECT_FALSE(SingleCellText(text).has_value()) << text;
    }
}

} // namespace
} // namespace invermat
