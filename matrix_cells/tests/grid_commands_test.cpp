// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/real48.h"
#include "matrix_cells/grid_commands.h"
#include "matrix_cells/random_generator.h"
#include "worked_examples.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace invermat {
namespace {

using Texts = std::vector<std::string>;

// A store at the program's start, with its generator.
class GridCommands : public ::testing::Test {
protected:
    // The generator's state is shared by the whole program, so each test sets it back to 0;
    // otherwise a fill would depend on the tests run before it.
    void SetUp() override { RandomState = 0; }

    // Element (i, j) lives in cell (j - 1, i - 1): the texts row by row.
    Texts Cells(int n) const {
        Texts texts;
        for (int row = 0; row < n; ++row) {
            for (int column = 0; column < n; ++column) {
                texts.push_back(cells.Cell(column, row));
            }
        }
        return texts;
    }
    void SetCells(int n, const Texts& texts) {
        for (int k = 0; k < n * n; ++k) {
            // The texts come row by row while a cell is addressed column first: at n = 3, k = 5 is
            // column 2 of row 1.
            cells.SetCell(k % n, k / n, texts[static_cast<std::size_t>(k)]);
        }
    }
    std::string Invert(int n) {
        // Reads with a comma as the separator. An empty result means that the inverse was written
        // into the cells.
        return MessageOf(InvertGridMatrix(cells, static_cast<std::uint8_t>(n), ','));
    }

    CellTexts cells;
};

TEST_F(GridCommands, RandomFillsRepeatFromTheStart) {
    FillGridRandomly(cells, 3, ',');
    EXPECT_EQ(Cells(3), FirstFill);
    // The state is not set back in between, so this fill takes draws 10 to 18 of the sequence.
    FillGridRandomly(cells, 3, ',');
    EXPECT_EQ(Cells(3), SecondFill);
}

TEST_F(GridCommands, ALayoutEmptiesItsOrdersCellsOnly) {
    // The cells are filled one order larger than the layout, so that column 3 and row 3 can show
    // that their texts outlive it.
    SetCells(4, Texts(16, "5"));
    EXPECT_EQ(ResizeGrid(cells, 3, true), LayoutFor(3, true));
    EXPECT_EQ(Cells(3), Texts(9));
    EXPECT_EQ(cells.Cell(3, 0), "5");
    EXPECT_EQ(cells.Cell(0, 3), "5");
}

TEST_F(GridCommands, OnlyTheFirstEventOrANewOrderLaysOut) {
    EXPECT_TRUE(OrderEventLaysOut(true, 3, 3));
    // With the order unchanged, only the flag of the first event decides.
    EXPECT_FALSE(OrderEventLaysOut(false, 3, 3));
    EXPECT_TRUE(OrderEventLaysOut(false, 3, 4));
}

TEST_F(GridCommands, EmptyOrClearedCellsAreANullMatrix) {
    EXPECT_EQ(Invert(3), "Matrice nulle!");
    // Empty cells count as zeros for the null test, but the zeros are not written back: the texts
    // stay empty, and "0" stays "0" below.
    EXPECT_EQ(Cells(3), Texts(9));
    ClearGrid(cells, 3);
    EXPECT_EQ(Cells(3), Texts(9, "0"));
    EXPECT_EQ(Invert(3), "Matrice nulle!");
    EXPECT_EQ(Cells(3), Texts(9, "0"));
}

TEST_F(GridCommands, BadCellsAreEmptiedAndReportedOnce) {
    // Under a comma "1.5" is as bad as "abc". Both cells are emptied, yet one message covers them,
    // and the good cells keep their texts.
    SetCells(2, {"abc", "2", "1.5", "4"});
    EXPECT_EQ(Invert(2), "Valeur(s) non numérique(s) dans la matrice!");
    EXPECT_EQ(Cells(2), (Texts{"", "2", "", "4"}));
}

TEST_F(GridCommands, ASingularMatrixLeavesTheCells) {
    // The rows are evenly spaced, row 1 + row 3 = 2 × row 2, so the determinant is 0.
    const Texts singular{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    SetCells(3, singular);
    EXPECT_EQ(Invert(3), "Matrice singulière!");
    EXPECT_EQ(Cells(3), singular);
}

class Inversion : public GridCommands, public ::testing::WithParamInterface<InversionCase> {};

TEST_P(Inversion, WritesTheInverseInFixedFormat) {
    SetCells(2, GetParam().cells);
    EXPECT_EQ(Invert(2), "");
    EXPECT_EQ(Cells(2), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Cases, Inversion, ::testing::ValuesIn(InversionCases));

// The first fill at order 3, inverted, and its printed inverse inverted back.
TEST_F(GridCommands, TheFirstFillInvertsAndComesBack) {
    FillGridRandomly(cells, 3, ',');
    EXPECT_EQ(Invert(3), "");
    EXPECT_EQ(Cells(3), FirstFillInverse);
    // This inversion starts from the printed six decimals, not from the full values, which is why
    // 20 comes back as 20,000250.
    EXPECT_EQ(Invert(3), "");
    EXPECT_EQ(Cells(3), FirstFillBack);
    SetCells(3, FirstFillInverse);
    EXPECT_EQ(MessageOf(InvertGridMatrix(cells, 3, '.')),
              "Valeur(s) non numérique(s) dans la matrice!")
        << "a point reads no comma";
}

// A number beyond the six-byte range ends the command at its cell.
TEST_F(GridCommands, AnOverflowStopsAtItsCell) {
    // Cells are read row by row: "x" is emptied before 1E39 throws, and "y", in the next row, is
    // never reached and keeps its text.
    SetCells(2, {"x", "1E39", "y", "1"});
    EXPECT_THROW(Invert(2), EOverflow);
    EXPECT_EQ(Cells(2), (Texts{"", "1E39", "y", "1"})) << "later cells are not read";
}

} // namespace
} // namespace invermat
