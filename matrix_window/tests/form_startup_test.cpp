#include "form_fixture.h"
#include "matrix/real48.h"

#include <QApplication>
#include <QFontInfo>
#include <QMenu>

namespace invermat {
namespace {

using FormStartup = FormTest;

TEST_F(FormStartup, OpensAtItsDesignWithTheGridHidden) {
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(319, 200));
    EXPECT_EQ(form->frameGeometry().size(), QSize(171, 265));
    EXPECT_EQ(form->windowTitle(), QString("Inversion par la méthode de Pan & Reiff"));
    EXPECT_FALSE(form->Matrice->isVisible());
    EXPECT_EQ(form->Matrice->geometry(), QRect(160, 0, 25, 25));
    EXPECT_EQ(form->Matrice->RowCount(), 1);
    EXPECT_EQ(form->Matrice->ColCount(), 1);
    EXPECT_TRUE(FirstLayout);
    EXPECT_EQ(MatrixOrder, 3);
    EXPECT_EQ(form->SpinEdit1->value(), 3);
    EXPECT_EQ(form->SpinEdit1->minimum(), 2);
    EXPECT_EQ(form->SpinEdit1->maximum(), 20);
}

TEST_F(FormStartup, FocusStartsOnInversionAndFollowsTheTabOrder) {
    EXPECT_EQ(QApplication::focusWidget(), form->Inversion);
    // Tabbing into the spin edit lays the grid out, which then takes its place first.
    const std::vector<QWidget*> order{form->Quit,  form->SpinEdit1, form->Hasard,
                                      form->Clear, form->Matrice,   form->Inversion};
    for (QWidget* next : order) {
        PressTab();
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(FormStartup, UsesTheDesignedFaces) {
    const QFontInfo grid(form->Matrice->font());
    EXPECT_EQ(grid.pixelSize(), 13);
    EXPECT_TRUE(grid.family() == "Courier New" || grid.family() == "Liberation Mono")
        << grid.family().toStdString();
    EXPECT_EQ(QFontInfo(form->font()).pixelSize(), 13);
    EXPECT_EQ(form->Inversion->toolTip(),
              QString("Pour vérifier la justesse de la matrice inverse, appuyez à nouveau sur "
                      "le bouton 'inversion'."));
}

// The menus Qt gives the cells' editor and the spin edit's text speak French
// like the rest of the window.
TEST_F(FormStartup, QtsOwnTextsAreFrench) {
    ClickSpinText();
    StringGrid& grid = *form->Matrice;
    grid.setCurrentIndex(grid.model()->index(0, 0));
    grid.edit(grid.currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    const std::unique_ptr<QMenu> menu(editor->createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        entries << action->text();
    }
    const QString texts = entries.join('|');
    EXPECT_TRUE(texts.contains(QStringLiteral("Tout sélectionner"))) << texts.toStdString();
}

TEST_F(FormStartup, InversionBeforeAnythingElseFindsANullMatrix) {
    Click(form->Inversion);
    EXPECT_EQ(BoxTexts(), std::vector<QString>{"Matrice nulle!"});
    EXPECT_FALSE(form->Matrice->isVisible());
}

TEST_F(FormStartup, QuitClosesTheWindow) {
    Click(form->Quit);
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace invermat
