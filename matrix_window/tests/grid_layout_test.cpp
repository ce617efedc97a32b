// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"
#include "matrix_cells/tests/worked_examples.h"

#include <QAccessible>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

namespace invermat {
namespace {

class GridLayout : public FormTest, public ::testing::WithParamInterface<LayoutRow> {
protected:
    void ExpectLayout(int side) const {
        const LayoutRow& row = GetParam();
        EXPECT_EQ(form->frameGeometry().size(), QSize(row.formWidth, row.formHeight));
        EXPECT_EQ(grid->geometry(), QRect(164, row.gridTop, side, side));
        EXPECT_TRUE(grid->isVisible());
        EXPECT_EQ(grid->RowCount(), row.n);
        EXPECT_EQ(grid->ColCount(), row.n);
        EXPECT_EQ(form->MatrixOrder(), row.n);
    }
};

TEST_P(GridLayout, FirstLayoutAddsNinePixels) {
    const int n = GetParam().n;
    if (n == 3) {
        ClickSpinText();
    } else {
        spin->setValue(n);
    }
    ExpectLayout(GetParam().firstGridSide);
}

TEST_P(GridLayout, LaterLayoutsDoNot) {
    const int n = GetParam().n;
    spin->setValue(n == 2 ? 4 : 2);
    spin->setValue(n);
    ExpectLayout(GetParam().gridSide);
}

const auto LayoutTable = ::testing::ValuesIn(LayoutRows);

INSTANTIATE_TEST_SUITE_P(Orders, GridLayout, LayoutTable);

// Where the layout's outer size exceeds the screen's available area, the
// window takes the largest size that fits, and the grid gives up as much and
// scrolls; everything else keeps its place. Run on a large and a small screen.
class ScreenFit : public GridLayout {};

TEST_P(ScreenFit, TheWindowFitsTheScreenAndEveryCellCanBeReached) {
    const LayoutRow& row = GetParam();
    spin->setValue(row.n == 2 ? 4 : 2);
    spin->setValue(row.n);
    const QRect available = form->screen()->availableGeometry();
    const QSize layout(row.formWidth, row.formHeight);
    const QSize fitted = layout.boundedTo(available.size());
    EXPECT_EQ(form->frameGeometry().size(), fitted);
    EXPECT_TRUE(available.contains(form->frameGeometry()))
        << "screen " << available.width() << "x" << available.height();
    const QSize given = layout - fitted;
    EXPECT_EQ(grid->pos(), QPoint(164, row.gridTop));
    EXPECT_EQ(grid->height(), row.gridSide - given.height());
    EXPECT_GE(grid->width(), row.gridSide - given.width());
    EXPECT_TRUE(form->rect().contains(grid->geometry()));
    // Where the window has the width for the cells beside the vertical scroll
    // bar, the grid takes it, and no column is left to scroll.
    QApplication::sendPostedEvents();
    const int cellsBeside = grid->horizontalHeader()->length() + 2 * grid->frameWidth() +
                            grid->verticalScrollBar()->sizeHint().width();
    if (form->width() - grid->x() >= cellsBeside) {
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    }
    EXPECT_EQ(spin->parentWidget()->geometry(), QRect(8, 8, 145, 57));
    EXPECT_EQ(inversion->geometry(), QRect(8, 120, 145, 25));

    const QModelIndex last = grid->model()->index(row.n - 1, row.n - 1);
    grid->scrollTo(last);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(last)));
}

INSTANTIATE_TEST_SUITE_P(Orders, ScreenFit, LayoutTable);

using SpinEditEvents = FormTest;

TEST_F(SpinEditEvents, ClickAtAnUnchangedOrderKeepsTheCells) {
    ClickSpinText();
    TypeIntoCell(1, 2, "7");
    ClickSpinText();
    EXPECT_EQ(grid->Cell(1, 2), "7");
    EXPECT_EQ(grid->height(), 169) << "laid out once";
}

TEST_F(SpinEditEvents, TabbingPastItKeepsTheCells) {
    spin->setValue(2);
    TypeIntoCell(0, 0, "5");
    quit->setFocus(Qt::TabFocusReason);
    PressTab();
    ASSERT_EQ(QApplication::focusWidget(), spin);
    PressTab();
    EXPECT_EQ(grid->Cell(0, 0), "5");
}

TEST_F(SpinEditEvents, TabbingIntoItFirstLaysTheGridOut) {
    quit->setFocus(Qt::TabFocusReason);
    PressTab();
    EXPECT_FALSE(form->FirstLayout());
    EXPECT_EQ(grid->geometry(), QRect(164, 89, 169, 169));
}

// The click into an arrow gives the focus first (the first layout, at 3),
// then the step to 4 (a later layout).
TEST_F(SpinEditEvents, ArrowClickAtStartUpLaysOutTwice) {
    ClickSpinUp();
    EXPECT_EQ(spin->value(), 4);
    EXPECT_EQ(form->MatrixOrder(), 4);
    EXPECT_EQ(grid->geometry(), QRect(164, 63, 211, 211));
}

// Qt's spin box steps by ten while Control is held; this one always by its increment.
TEST_F(SpinEditEvents, StepsByOneWhateverModifierIsHeld) {
    ClickSpinText();
    int expected = 3;
    for (const Qt::KeyboardModifiers held :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::AltModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        ClickSpinUp(held);
        EXPECT_EQ(spin->value(), ++expected) << "button, modifiers " << held.toInt();
        QTest::keyClick(spin, Qt::Key_Up, held);
        EXPECT_EQ(spin->value(), ++expected) << "key, modifiers " << held.toInt();
    }
    EXPECT_EQ(form->MatrixOrder(), expected);
}

TEST_F(SpinEditEvents, NewOrderEmptiesTheCells) {
    ClickSpinText();
    Click(hasard);
    ClickSpinUp();
    EXPECT_EQ(form->MatrixOrder(), 4);
    EXPECT_EQ(Cells(4), std::vector<QString>(16));
    Click(inversion);
    EXPECT_EQ(BoxTexts(), std::vector<QString>{"Matrice nulle!"});
}

// The new layout's empty cells start unselected, for the eye and for a screen reader.
TEST_F(SpinEditEvents, ANewOrderDropsTheSelection) {
    ClickSpinText();
    for (const int order : {4, 2}) {
        ClickCell(0, 0);
        ClickCell(1, 1, Qt::ShiftModifier);
        ASSERT_EQ(grid->selectionModel()->selectedIndexes().size(), 4);
        spin->setValue(order);
        EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty()) << "order " << order;
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(grid)->tableInterface();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->selectedCellCount(), 0) << "order " << order;
        EXPECT_FALSE(table->cellAt(0, 0)->state().selected) << "order " << order;
    }
}

TEST_F(SpinEditEvents, ShrinkingAndGrowingKeepsTextsOutsideTheOrder) {
    spin->setValue(4);
    grid->SetCell(3, 3, "9");
    spin->setValue(2);
    EXPECT_EQ(grid->Cell(3, 3), "9");
    spin->setValue(3);
    EXPECT_EQ(grid->Cell(3, 3), "9");
    EXPECT_EQ(grid->Cell(2, 2), "");
}

} // namespace
} // namespace invermat
