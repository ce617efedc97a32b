// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"

#include <QMenu>
#include <QScreen>

namespace nivex {
namespace {

using FormLayoutTest = FormTest;

TEST_F(FormLayoutTest, ComponentsStandWhereTheFormPutsThem) {
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Flocons de von Koch"));
    EXPECT_EQ(Form1, form_.get());
    const struct {
        QWidget* widget;
        const char* name;
        QRect geometry;
        const char* caption;
    } components[] = {
        {form_->PaintBox1, "PaintBox1", {16, 8, 505, 505}, ""},
        {form_->BSuivant, "BSuivant", {16, 528, 75, 25}, "Suivant"},
        {form_->BQuitter, "BQuitter", {448, 528, 75, 25}, "Quitter"},
        {form_->BPrecedent, "BPrecedent", {232, 528, 75, 25}, "Précédent"},
    };
    for (const auto& c : components) {
        EXPECT_EQ(c.widget->objectName(), QString::fromUtf8(c.name));
        EXPECT_EQ(c.widget->geometry(), c.geometry) << c.name;
        if (auto* button = qobject_cast<QPushButton*>(c.widget)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
            EXPECT_FALSE(button->isDefault());
            EXPECT_FALSE(button->autoDefault());
            EXPECT_TRUE(button->isEnabled());
        }
    }
}

TEST_F(FormLayoutTest, TabOrderIsSuivantQuitterPrecedent) {
    EXPECT_EQ(form_->BSuivant->nextInFocusChain(), form_->BQuitter);
    EXPECT_EQ(form_->BQuitter->nextInFocusChain(), form_->BPrecedent);
}

TEST_F(FormLayoutTest, OptionsMenuHoldsFivePlainItems) {
    EXPECT_EQ(form_->Couleurdefond1->title(), QStringLiteral("&Options"));
    const QList<QAction*> items = form_->Couleurdefond1->actions();
    const QStringList captions = {QStringLiteral("Couleur du &dessin"),
                                  QStringLiteral("Couleur de &fond"), QStringLiteral("&Recommncer"),
                                  QStringLiteral("&Sans étape précédente"),
                                  QStringLiteral("&Avec étape précédente")};
    ASSERT_EQ(items.size(), captions.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->text(), captions[i]);
        EXPECT_FALSE(items[i]->isSeparator());
        EXPECT_FALSE(items[i]->isCheckable());
        EXPECT_TRUE(items[i]->shortcut().isEmpty());
    }
    for (QAction* mode : {form_->Avectapeprcdente1, form_->Sanstapeprcdente1}) {
        Trigger(mode);
        EXPECT_FALSE(form_->Avectapeprcdente1->isChecked());
        EXPECT_FALSE(form_->Sanstapeprcdente1->isChecked());
    }
}

TEST_F(FormLayoutTest, LabelFontIsAThirteenPixelSansSerif) {
    const QFont font = form_->PaintBox1->font();
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_TRUE(font.family() == QStringLiteral("MS Sans Serif") ||
                font.family() == QStringLiteral("Liberation Sans"))
        << font.family().toStdString();
    EXPECT_EQ(QFontInfo(font).pixelSize(), 13);
}

TEST_F(FormLayoutTest, WindowOpensCentredOnTheScreen) {
    const QRect screen = form_->screen()->availableGeometry();
    const QPoint offset = form_->frameGeometry().center() - screen.center();
    EXPECT_LE(offset.manhattanLength(), 1);
}

TEST(QtDialogs, SpeakFrench) {
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}

TEST_F(FormLayoutTest, QuitterClosesTheWindow) {
    Click(form_->BQuitter);
    EXPECT_FALSE(form_->isVisible());
}

} // namespace
} // namespace nivex
