// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"
#include "matrix_cells/tests/worked_examples.h"

#include <QLocale>

namespace invermat {
namespace {

using GridCommands = FormTest;

// The texts of the generator's first two fills, row by row as Cells returns them, so a test can
// tell which draw it sees.
const std::vector<QString> FirstFillTexts = QTexts(FirstFill);
const std::vector<QString> SecondFillTexts = QTexts(SecondFill);

TEST_F(GridCommands, RandomFillsRepeatInEveryRunEvenBeforeTheFirstLayout) {
    Click(hasard);
    EXPECT_EQ(Cells(3), FirstFillTexts);
    EXPECT_FALSE(grid->isVisible()) << "filling does not lay out";
    Click(hasard);
    EXPECT_EQ(Cells(3), SecondFillTexts);
}

TEST_F(GridCommands, FirstLayoutEmptiesTextsWrittenBeforeIt) {
    Click(hasard);
    ClickSpinText();
    EXPECT_EQ(Cells(3), std::vector<QString>(9));
    Click(hasard);
    EXPECT_EQ(Cells(3), SecondFillTexts) << "the hidden fill drew from the generator";
}

TEST_F(GridCommands, RandomFillShowsInTheLaidOutGrid) {
    ClickSpinText();
    Click(hasard);
    EXPECT_EQ(Cells(3), FirstFillTexts);
    // A model index takes the row first, while Cell takes the column first: (0, 2) is the third
    // cell of the top row, where the first fill has -14.
    const QModelIndex first = grid->model()->index(0, 2);
    EXPECT_EQ(grid->model()->data(first).toString(), "-14");
}

TEST_F(GridCommands, ClearWritesZerosAndInversionFindsANullMatrix) {
    ClickSpinText();
    Click(hasard);
    Click(clear);
    EXPECT_EQ(Cells(3), std::vector<QString>(9, "0"));
    Click(inversion);
    EXPECT_EQ(BoxTexts(), std::vector<QString>{"Matrice nulle!"});
    EXPECT_EQ(Cells(3), std::vector<QString>(9, "0"));
}

TEST_F(GridCommands, BadCellsAreEmptiedAndReportedOnce) {
    spin->setValue(2);
    // The text 1.5 counts as bad beside abc, since the decimal separator here is the comma. Two
    // bad cells give one box, and the good ones keep their texts.
    TypeCells(2, {"abc", "2", "1.5", "4"});
    Click(inversion);
    EXPECT_EQ(BoxTexts(), std::vector<QString>{"Valeur(s) non numérique(s) dans la matrice!"});
    EXPECT_EQ(Cells(2), (std::vector<QString>{"", "2", "", "4"}));
}

TEST_F(GridCommands, SingularMatrixLeavesTheGrid) {
    // The rows are dependent, the third being twice the second less the first (2*4-1 = 7, 2*5-2 =
    // 8, 2*6-3 = 9), so no inverse exists.
    SetCells(3, {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    Click(inversion);
    EXPECT_EQ(BoxTexts(), std::vector<QString>{"Matrice singulière!"});
    EXPECT_EQ(Cells(3), (std::vector<QString>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

class GridInversion : public FormTest, public ::testing::WithParamInterface<InversionCase> {};

TEST_P(GridInversion, WritesTheInverseInFixedFormat) {
    // The order is set before the cells, because a new order empties them.
    spin->setValue(2);
    SetCells(2, QTexts(GetParam().cells));
    Click(inversion);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Cells(2), QTexts(GetParam().written));
}

INSTANTIATE_TEST_SUITE_P(Cases, GridInversion, ::testing::ValuesIn(InversionCases));

struct OverflowCase {
    const char* what;
    std::vector<QString> cells;
};

void PrintTo(const OverflowCase& c, std::ostream* os) {
    *os << c.what;
}

class GridOverflow : public FormTest, public ::testing::WithParamInterface<OverflowCase> {};

// The program's own messages stay silent; the one report is the error box.
TEST_P(GridOverflow, ShowsTheErrorBoxAndInvertsNothing) {
    spin->setValue(2);
    SetCells(2, GetParam().cells);
    Click(inversion);
    // Stops here unless there is exactly one box, as an empty list has no boxes[0] to read.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Débordement en virgule flottante");
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Cells(2), GetParam().cells);
    Click(hasard);
    // The same draws that open the first fill at order 3 now wrap after two columns, so -14 starts
    // the second row.
    EXPECT_EQ(Cells(2), (std::vector<QString>{"20", "19", "-14", "12"})) << "the program goes on";
}

// 1E39 is above the single-precision maximum of about 3.4E38 and fails as a cell, while 1E19 fits
// and overflows only in later arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridOverflow,
    ::testing::Values(OverflowCase{"a cell beyond the range", {"1", "1E39", "0", "1"}},
                      OverflowCase{"the norm product", {"1E19", "1E19", "1E19", "1E19"}}));

// The printed inverse has 7 significant digits, so inverting it again gives
// the first matrix back within that rounding.
TEST_F(GridCommands, InvertingTheInverseGivesTheMatrixBack) {
    ClickSpinText();
    Click(hasard);
    Click(inversion);
    Click(inversion);
    EXPECT_TRUE(boxes.empty());
    const std::vector<QString> back = Cells(3);
    for (std::size_t k = 0; k < back.size(); ++k) {
        bool number = false;
        // The inverse is written with a decimal comma, so it is read under the French locale; the
        // whole numbers of the fill need no locale.
        const double value = QLocale(QLocale::French).toDouble(back[k], &number);
        EXPECT_TRUE(number) << back[k].toStdString();
        EXPECT_NEAR(value, FirstFillTexts[k].toDouble(), 1e-3) << back[k].toStdString();
    }
}

// A value from 9999999.5 up is written in scientific form, which reads back.
TEST_F(GridCommands, ScientificTextsOfTheInverseReadBack) {
    spin->setValue(2);
    // The inverse of a diagonal matrix holds the reciprocals: 1/0,00002 = 50000 stays below the
    // limit, 1/0,0000001 = 10000000 passes it.
    SetCells(2, {"0,00002", "0", "0", "0,0000001"});
    Click(inversion);
    ASSERT_TRUE(boxes.empty());
    EXPECT_TRUE(grid->Cell(1, 1).contains('E')) << grid->Cell(1, 1).toStdString();
    Click(inversion);
    EXPECT_TRUE(boxes.empty());
    // Six decimals are kept, so 0,00002 comes back as 0,000020 while 0,0000001 is rounded to
    // 0,000000.
    EXPECT_EQ(Cells(2), (std::vector<QString>{"0,000020", "0,000000", "0,000000", "0,000000"}));
}

} // namespace
} // namespace invermat
