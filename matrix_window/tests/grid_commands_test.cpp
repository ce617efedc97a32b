#include "form_fixture.h"
#include "matrix/real48.h"
#include "matrix_window/str_to_float.h"

#include <cmath>

namespace invermat {
namespace {

using GridCommands = FormTest;

const std::vector<QString> FirstFill{"20", "19", "-14", "12", "10", "-6", "8", "14", "6"};
const std::vector<QString> SecondFill{"3", "17", "2", "18", "-13", "18", "9", "-16", "6"};

std::vector<QString> EntryTexts(int n) {
    std::vector<QString> texts;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            texts.push_back(QString::number(Real48ToExtended(EntryMatrix(i, j)).ToDouble()));
        }
    }
    return texts;
}

TEST_F(GridCommands, RandomFillsRepeatInEveryRunEvenBeforeTheFirstLayout) {
    Click(form->Hasard);
    EXPECT_EQ(Cells(3), FirstFill);
    EXPECT_EQ(EntryTexts(3), FirstFill);
    EXPECT_FALSE(form->Matrice->isVisible()) << "filling does not lay out";
    Click(form->Hasard);
    EXPECT_EQ(Cells(3), SecondFill);
    EXPECT_EQ(EntryTexts(3), SecondFill);
}

TEST_F(GridCommands, FirstLayoutEmptiesTextsWrittenBeforeIt) {
    Click(form->Hasard);
    ClickSpinText();
    EXPECT_EQ(Cells(3), std::vector<QString>(9));
    EXPECT_EQ(EntryTexts(3), FirstFill);
}

TEST_F(GridCommands, RandomFillShowsInTheLaidOutGrid) {
    ClickSpinText();
    Click(form->Hasard);
    EXPECT_EQ(Cells(3), FirstFill);
    const QModelIndex first = form->Matrice->model()->index(0, 2);
    EXPECT_EQ(form->Matrice->model()->data(first).toString(), "-14");
}

TEST_F(GridCommands, ClearWritesZerosAndInversionFindsANullMatrix) {
    ClickSpinText();
    Click(form->Hasard);
    Click(form->Clear);
    EXPECT_EQ(Cells(3), std::vector<QString>(9, "0"));
    EXPECT_EQ(EntryMatrix, TMatrix{});
    Click(form->Inversion);
    EXPECT_EQ(BoxTexts(), std::vector<QString>{"Matrice nulle!"});
    EXPECT_EQ(Cells(3), std::vector<QString>(9, "0"));
}

TEST_F(GridCommands, BadCellsAreEmptiedAndReportedOnce) {
    form->SpinEdit1->setValue(2);
    TypeIntoCell(0, 0, "abc");
    TypeIntoCell(1, 0, "2");
    TypeIntoCell(0, 1, "1.5");
    TypeIntoCell(1, 1, "4");
    Click(form->Inversion);
    EXPECT_EQ(BoxTexts(), std::vector<QString>{"Valeur(s) non numérique(s) dans la matrice!"});
    EXPECT_EQ(Cells(2), (std::vector<QString>{"", "2", "", "4"}));
}

TEST_F(GridCommands, SingularMatrixLeavesTheGrid) {
    SetCells(3, {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    Click(form->Inversion);
    EXPECT_EQ(BoxTexts(), std::vector<QString>{"Matrice singulière!"});
    EXPECT_EQ(Cells(3), (std::vector<QString>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

struct InversionCase {
    const char* what;
    std::vector<QString> cells;
    std::vector<QString> written;
};

void PrintTo(const InversionCase& c, std::ostream* os) {
    *os << c.what;
}

class GridInversion : public FormTest, public ::testing::WithParamInterface<InversionCase> {};

TEST_P(GridInversion, WritesTheInverseInFixedFormat) {
    form->SpinEdit1->setValue(2);
    SetCells(2, GetParam().cells);
    Click(form->Inversion);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Cells(2), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridInversion,
    ::testing::Values(InversionCase{"with the locale's separator",
                                    {"4", "7", "2", "6"},
                                    {"0,600000", "-0,700000", "-0,200000", "0,400000"}},
                      InversionCase{"an empty cell read as zero",
                                    {"1", "", "0", "2"},
                                    {"1,000000", "0,000000", "0,000000", "0,500000"}},
                      // Below the six-byte range a number is zero, without complaint.
                      InversionCase{"a tiny number read as zero",
                                    {"2", "1E-40", "0", "4"},
                                    {"0,500000", "0,000000", "0,000000", "0,250000"}}));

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
    form->SpinEdit1->setValue(2);
    SetCells(2, GetParam().cells);
    Click(form->Inversion);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Débordement en virgule flottante");
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Cells(2), GetParam().cells);
    Click(form->Hasard);
    EXPECT_EQ(Cells(2), (std::vector<QString>{"20", "19", "-14", "12"})) << "the program goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridOverflow,
    ::testing::Values(OverflowCase{"a cell beyond the range", {"1", "1E39", "0", "1"}},
                      OverflowCase{"the norm product", {"1E19", "1E19", "1E19", "1E19"}}));

// The printed inverse has 7 significant digits, so inverting it again gives
// the first matrix back within that rounding.
TEST_F(GridCommands, InvertingTheInverseGivesTheMatrixBack) {
    ClickSpinText();
    Click(form->Hasard);
    Click(form->Inversion);
    Click(form->Inversion);
    EXPECT_TRUE(boxes.empty());
    const std::vector<QString> back = Cells(3);
    for (std::size_t k = 0; k < back.size(); ++k) {
        const x87::Extended value = StrToFloat(back[k].toStdString(), ',');
        EXPECT_NEAR(value.ToDouble(), FirstFill[k].toDouble(), 1e-3) << back[k].toStdString();
    }
}

// A value from 9999999.5 up is written in scientific form, which reads back.
TEST_F(GridCommands, ScientificTextsOfTheInverseReadBack) {
    form->SpinEdit1->setValue(2);
    SetCells(2, {"0,00002", "0", "0", "0,0000001"});
    Click(form->Inversion);
    ASSERT_TRUE(boxes.empty());
    EXPECT_TRUE(form->Matrice->Cell(1, 1).contains('E')) << form->Matrice->Cell(1, 1).toStdString();
    Click(form->Inversion);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Cells(2), (std::vector<QString>{"0,000020", "0,000000", "0,000000", "0,000000"}));
}

} // namespace
} // namespace invermat
