// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <initializer_list>

namespace nivex {
namespace {

using FormLayoutTest = FormTest;

// One table row describes each component, and the loop adds the row's name to a geometry failure
// to show which one moved. Geometries are relative to each widget's parent, so moving a control in
// the form means changing its row here.
TEST_F(FormLayoutTest, ComponentsStandWhereTheFormPutsThem) {
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Flocons de von Koch"));
    const struct {
        QWidget* widget;
        const char* name;
        QRect geometry;
        const char* caption;
    } components[] = {
        {PaintBox1, "PaintBox1", {16, 8, 505, 505}, ""},
        {BSuivant, "BSuivant", {16, 528, 75, 25}, "Suivant"},
        {BQuitter, "BQuitter", {448, 528, 75, 25}, "Quitter"},
        {BPrecedent, "BPrecedent", {232, 528, 75, 25}, "Précédent"},
    };
    for (const auto& c : components) {
        EXPECT_EQ(c.widget->objectName(), QString::fromUtf8(c.name));
        EXPECT_EQ(c.widget->geometry(), c.geometry) << c.name;
        // The cast gives null for a widget that is not a push button, so such a row's caption is
        // never compared.
        if (auto* button = qobject_cast<QPushButton*>(c.widget)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
            EXPECT_FALSE(button->isDefault());
            EXPECT_FALSE(button->autoDefault());
            EXPECT_TRUE(button->isEnabled());
        }
    }
}

TEST_F(FormLayoutTest, TabOrderIsSuivantQuitterPrecedent) {
    // The focus chain links widgets whether or not they accept focus, so even an unfocusable
    // widget placed between two of these buttons fails the test.
    EXPECT_EQ(BSuivant->nextInFocusChain(), BQuitter);
    EXPECT_EQ(BQuitter->nextInFocusChain(), BPrecedent);
}

TEST_F(FormLayoutTest, OptionsMenuHoldsFivePlainItems) {
    EXPECT_EQ(Couleurdefond1->title(), QStringLiteral("&Options"));
    const QList<QAction*> items = Couleurdefond1->actions();
    const QStringList captions = {QStringLiteral("Couleur du &dessin"),
                                  QStringLiteral("Couleur de &fond"), QStringLiteral("&Recommncer"),
                                  QStringLiteral("&Sans étape précédente"),
                                  QStringLiteral("&Avec étape précédente")};
    // This must stop the test on a mismatch, because the loop indexes both lists by the same i.
    ASSERT_EQ(items.size(), captions.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->text(), captions[i]);
        EXPECT_FALSE(items[i]->isSeparator());
        EXPECT_FALSE(items[i]->isCheckable());
        EXPECT_TRUE(items[i]->shortcut().isEmpty());
    }
    // Picking either mode must leave both items without a check mark, so the test looks at both
    // after each trigger.
    for (QAction* mode : {Avectapeprcdente1, Sanstapeprcdente1}) {
        Trigger(mode);
        EXPECT_FALSE(Avectapeprcdente1->isChecked());
        EXPECT_FALSE(Sanstapeprcdente1->isChecked());
    }
}

TEST_F(FormLayoutTest, LabelFontIsAThirteenPixelSansSerif) {
    const QFont font = PaintBox1->font();
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_TRUE(font.family() == QStringLiteral("MS Sans Serif") ||
                font.family() == QStringLiteral("Liberation Sans"))
        << font.family().toStdString();
    // QFont holds only what was requested, while QFontInfo tells what the font system matched, so
    // the size is checked on both.
    EXPECT_EQ(QFontInfo(font).pixelSize(), 13);
}

TEST_F(FormLayoutTest, WindowOpensCentredOnTheScreen) {
    const QRect screen = form_->screen()->availableGeometry();
    const QPoint offset = form_->frameGeometry().center() - screen.center();
    // Centres are whole pixels, so halving an even size can shift one. An offset of (0, 1) passes,
    // but (1, 1) has length 2 and fails.
    EXPECT_LE(offset.manhattanLength(), 1);
}

// At any scale the whole window is on its screen, title bar and frame included, and each of
// its controls can be scrolled into view; where the form fits, nothing scrolls.
TEST_F(FormLayoutTest, WholeWindowIsOnTheScreenWithEveryControlReachable) {
    const QRect available = form_->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(form_->frameGeometry()))
        << "screen " << available.width() << "x" << available.height() << ", window "
        << form_->frameGeometry().width() << "x" << form_->frameGeometry().height();
    EXPECT_TRUE(form_->rect().contains(form_->menuBar()->geometry()));
    auto* scroll = Find<QScrollArea>("ClientScroll");
    ASSERT_NE(scroll, nullptr);
    // Both dimensions must suffice: on 1024 by 560 the height falls short of 585, so the vertical
    // bar must have a range, while on 1024 by 768 its maximum must be 0.
    const bool fits = available.size().width() >= 536 && available.size().height() >= 585;
    EXPECT_EQ(scroll->verticalScrollBar()->maximum() == 0, fits);
    for (QWidget* control : std::initializer_list<QWidget*>{BSuivant, BPrecedent, BQuitter}) {
        scroll->ensureWidgetVisible(control, 0, 0);
        Settle();
        // The position is taken after scrolling, since scrolling moves the control within the
        // form. With margins of 0, the control must lie entirely inside the scroll area.
        const QRect inWindow(control->mapTo(form_.get(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(scroll->geometry().contains(inWindow)) << control->objectName().toStdString();
    }
}

TEST(QtDialogs, SpeakFrench) {
    // Without a matching translation, translate returns the source text, so "Cancel" would come
    // back and fail here.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}

TEST_F(FormLayoutTest, QuitterClosesTheWindow) {
    Click(BQuitter);
    // The form object has to outlive its closing, since it is still asked for its visibility.
    EXPECT_FALSE(form_->isVisible());
}

} // namespace
} // namespace nivex
