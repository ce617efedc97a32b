// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"
#include "matrix/real48.h"

#include <QApplication>
#include <QFontInfo>
#include <QMenu>

namespace invermat {
namespace {

using FormStartup = FormTest;

TEST_F(FormStartup, OpensAtItsDesignWithTheGridHidden) {
    // frameGeometry includes the window's frame, so these numbers describe the whole window and
    // not just its client area.
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(319, 200));
    EXPECT_EQ(form->frameGeometry().size(), QSize(171, 265));
    EXPECT_EQ(form->windowTitle(), QString("Inversion par la méthode de Pan & Reiff"));
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(grid->geometry(), QRect(160, 0, 25, 25));
    // The grid has a single cell although the order and the spin edit already say 3; they agree
    // only once the grid has been laid out.
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->ColCount(), 1);
    EXPECT_TRUE(form->FirstLayout());
    EXPECT_EQ(form->MatrixOrder(), 3);
    EXPECT_EQ(spin->value(), 3);
    EXPECT_EQ(spin->minimum(), 2);
    EXPECT_EQ(spin->maximum(), 20);
}

TEST_F(FormStartup, FocusStartsOnInversionAndFollowsTheTabOrder) {
    EXPECT_EQ(QApplication::focusWidget(), inversion);
    // Tabbing into the spin edit lays the grid out, which then takes its place first.
    const std::vector<QWidget*> order{quit, spin, hasard, clear, grid, inversion};
    // The last of the six presses comes back to the starting button, which shows that the order is
    // a closed ring. Each press goes to whatever has the focus, so one wrong stop also shifts
    // those after it.
    for (QWidget* next : order) {
        PressTab();
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(FormStartup, UsesTheDesignedFaces) {
    const QFontInfo cells(grid->font());
    // QFontInfo reports the font actually matched, not the one requested, hence the two accepted
    // families.
    EXPECT_EQ(cells.pixelSize(), 13);
    EXPECT_TRUE(cells.family() == "Courier New" || cells.family() == "Liberation Mono")
        << cells.family().toStdString();
    EXPECT_EQ(QFontInfo(form->font()).pixelSize(), 13);
    EXPECT_EQ(inversion->toolTip(),
              QString("Pour vérifier la justesse de la matrice inverse, appuyez à nouveau sur "
                      "le bouton 'inversion'."));
}

// The menus Qt gives the cells' editor and the spin edit's text speak French
// like the rest of the window.
TEST_F(FormStartup, QtsOwnTextsAreFrench) {
    // The grid starts hidden, and visiting the spin edit lays it out; without this there would be
    // no cell to click.
    ClickSpinText();
    ClickCell(0, 0);
    Press(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // The caller owns the menu this returns.
    const std::unique_ptr<QMenu> menu(editor->createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        entries << action->text();
    }
    // The entries are searched as one string because Qt may add a shortcut to an entry's text,
    // which an exact comparison would not match.
    const QString texts = entries.join('|');
    EXPECT_TRUE(texts.contains(QStringLiteral("Tout sélectionner"))) << texts.toStdString();
}

TEST_F(FormStartup, InversionBeforeAnythingElseFindsANullMatrix) {
    Click(inversion);
    // Comparing the whole list also demands that exactly one box appeared.
    EXPECT_EQ(BoxTexts(), std::vector<QString>{"Matrice nulle!"});
    EXPECT_FALSE(grid->isVisible());
}

TEST_F(FormStartup, QuitClosesTheWindow) {
    Click(quit);
    // Closing only hides the window; the fixture still owns the form, so it can be asked here and
    // is destroyed in TearDown.
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace invermat
