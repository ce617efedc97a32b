// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>

namespace invermat {
namespace {

using FormAccessibility = FormTest;

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

TEST_F(FormAccessibility, TheWindowIsAFrameAndTheGridIsNamed) {
    ASSERT_NE(Accessible(form.get()), nullptr);
    EXPECT_EQ(Accessible(form.get())->role(), QAccessible::Window);
    EXPECT_EQ(Accessible(form.get())->text(QAccessible::Name), form->windowTitle());
    ASSERT_NE(Accessible(grid), nullptr);
    EXPECT_EQ(Accessible(grid)->role(), QAccessible::Table);
    EXPECT_EQ(Accessible(grid)->text(QAccessible::Name), "Matrice");
}

// A screen reader hears of a focused cell only while the grid has the focus.
TEST_F(FormAccessibility, TheFocusedStateFollowsTheRealFocus) {
    ClickSpinText();
    QAccessibleTableInterface* table = Accessible(grid)->tableInterface();
    ASSERT_NE(table, nullptr);
    const auto focused = [&](int row, int column) {
        return table->cellAt(row, column)->state().focused;
    };
    ClickCell(1, 2);
    EXPECT_TRUE(focused(2, 1));
    PressTab();
    ASSERT_EQ(Focused(), inversion);
    EXPECT_FALSE(focused(2, 1));
    EXPECT_FALSE(focused(0, 0));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Focused(), grid);
    EXPECT_TRUE(focused(2, 1)) << "the grid comes back to its cell";
    // Leaving an open editor for a button takes the focus from the cell too.
    Type("5");
    Click(clear);
    EXPECT_FALSE(focused(2, 1));
}

// The grid is a table as Qt lays out any table view's: the corner, the row of
// column headers, then each row led by its header. The view's own events name
// its cells by their places there.
TEST_F(FormAccessibility, TheGridsChildrenStandWhereTheViewsEventsCountThem) {
    spin->setValue(4);
    QAccessibleInterface* table = Accessible(grid);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->childCount(), 25);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(2, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(table->indexOfChild(cell), 3 * 5 + 2);
    EXPECT_EQ(table->child(3 * 5 + 2), cell);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->parent(), table);
    EXPECT_EQ(table->child(0)->role(), QAccessible::Pane);
    EXPECT_EQ(table->child(2)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(table->child(5)->role(), QAccessible::RowHeader);
    // An empty cell is named by its place, as its editor is; a filled one by its text.
    EXPECT_EQ(cell->text(QAccessible::Name), "Ligne 3, colonne 2");
    EXPECT_EQ(cell->text(QAccessible::Description), "Ligne 3, colonne 2");
    grid->SetCell(1, 2, "7");
    EXPECT_EQ(cell->text(QAccessible::Name), "7");
    EXPECT_EQ(cell->text(QAccessible::Description), "Ligne 3, colonne 2");
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 2);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 1);
    const QPoint centre = grid->viewport()->mapToGlobal(CellCentre(1, 2));
    EXPECT_EQ(table->childAt(centre.x(), centre.y()), cell);
}

// While a cell's editor is open, it is the cell's child and the table's focus,
// with its own name, its text and its caret.
TEST_F(FormAccessibility, TheOpenEditorIsReadAsItIsTyped) {
    ClickSpinText();
    QAccessibleInterface* table = Accessible(grid);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(2, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->childCount(), 0);
    ClickCell(1, 2);
    Type("12");
    ASSERT_NE(OpenEditor(), nullptr);
    ASSERT_EQ(cell->childCount(), 1);
    QAccessibleInterface* editor = cell->child(0);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->object(), OpenEditor());
    EXPECT_EQ(cell->indexOfChild(editor), 0);
    // Its parent is its cell, as a reader walking up from the focus finds it, not the view's
    // viewport; and the interface the reader asks of the editor's widget is the same.
    EXPECT_EQ(editor->parent(), cell);
    EXPECT_EQ(Accessible(OpenEditor()), editor);
    EXPECT_TRUE(editor->state().editable);
    ASSERT_NE(editor->editableTextInterface(), nullptr);
    EXPECT_EQ(editor->textInterface()->characterCount(), 2);
    EXPECT_EQ(editor->textInterface()->text(0, 2), "12");
    EXPECT_EQ(editor->role(), QAccessible::EditableText);
    EXPECT_EQ(editor->text(QAccessible::Name), "Ligne 3, colonne 2");
    EXPECT_EQ(editor->text(QAccessible::Value), "12");
    ASSERT_NE(editor->textInterface(), nullptr);
    EXPECT_EQ(editor->textInterface()->cursorPosition(), 2);
    Press(Qt::Key_Left);
    EXPECT_EQ(editor->textInterface()->cursorPosition(), 1);
    EXPECT_FALSE(editor->textInterface()->characterRect(0).isEmpty());
    EXPECT_TRUE(editor->state().focused);
    EXPECT_EQ(table->focusChild(), editor);
    EXPECT_EQ(cell->focusChild(), editor);
    Press(Qt::Key_Return);
    Settle();
    EXPECT_EQ(cell->childCount(), 0);
    EXPECT_EQ(table->focusChild(), cell);
    EXPECT_EQ(cell->text(QAccessible::Name), "12");
}

TEST_F(FormAccessibility, AMessageIsReadAsAnAlert) {
    std::vector<QAccessible::Role> roles;
    SetMessageBoxObserver([&](QMessageBox& box) {
        roles.push_back(Accessible(&box)->role());
        QTimer::singleShot(0, &box, [&box] { box.done(QMessageBox::Ok); });
    });
    Click(inversion);
    EXPECT_EQ(roles, std::vector<QAccessible::Role>{QAccessible::AlertMessage});
}

// The focused button shows its focus frame from the start, just as after the
// keyboard has moved the focus there.
TEST_F(FormAccessibility, TheFocusedButtonShowsItsFocusFrameFromTheStart) {
    ASSERT_EQ(Focused(), inversion);
    const QImage atStart = inversion->grab().toImage();
    PressTab();
    EXPECT_NE(inversion->grab().toImage(), atStart) << "without the focus";
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Focused(), inversion);
    EXPECT_EQ(inversion->grab().toImage(), atStart);
}

struct TipCase {
    const char* what;
    QString text;
    bool shown;
};

void PrintTo(const TipCase& c, std::ostream* os) {
    *os << c.what;
}

class CellToolTip : public FormTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(CellToolTip, ShowsATextThatDoesNotFitWhole) {
    ClickSpinText();
    grid->SetCell(1, 1, GetParam().text);
    const QPoint at = CellCentre(1, 1);
    QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &help);
    EXPECT_EQ(QToolTip::isVisible(), GetParam().shown);
    EXPECT_EQ(QToolTip::text(), GetParam().shown ? GetParam().text : QString());
    QToolTip::hideText();
}

// A text far wider than the screen: a "1" and 3,000 zeros, and one too long
// for the screen even in lines.
TEST_F(FormAccessibility, ALongTextsTipStaysWithinTheScreen) {
    ClickSpinText();
    const QRect screen = form->screen()->availableGeometry();
    for (const int zeros : {3000, 200000}) {
        const QString text = "1" + QString(zeros, u'0');
        grid->SetCell(1, 1, text);
        const QPoint at = CellCentre(1, 1);
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &help);
        ASSERT_TRUE(QToolTip::isVisible()) << zeros;
        QWidget* tip = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QTipLabel") && widget->isVisible()) {
                tip = widget;
            }
        }
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(screen.contains(tip->geometry()))
            << zeros << " zeros: tip " << tip->width() << "x" << tip->height();
        QString shown = QToolTip::text();
        shown.remove(u'\n');
        if (zeros == 3000) {
            EXPECT_EQ(shown, text) << "wrapped, not cut";
        } else {
            EXPECT_TRUE(shown.endsWith(u'…'));
            EXPECT_TRUE(text.startsWith(shown.chopped(1)));
        }
        QToolTip::hideText();
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, CellToolTip,
                         ::testing::Values(TipCase{"a clipped inverse", "-0,227848", true},
                                           TipCase{"an integer that fits", "-14", false},
                                           TipCase{"an empty cell", "", false}));

} // namespace
} // namespace invermat
