// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"

#include <QKeyEvent>

namespace nivex {
namespace {

// Checks which key presses act as a click on the focused button. Each case sends the press and
// release of one key straight to the focused Suivant, then compares the generation reached with
// the starting one. A second test moves the focus and shows that Enter follows it to the other
// buttons.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int steps; // generations gained by a press on the focused Suivant
};

class KeyOnSuivantTest : public FormTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyOnSuivantTest, ClicksTheFocusedButtonOrNot) {
    BSuivant->setFocus();
    QKeyEvent press(QEvent::KeyPress, GetParam().key, GetParam().modifiers);
    // A Qt button clicks on the release of Space, so a press alone would leave that case at
    // generation 1.
    QKeyEvent release(QEvent::KeyRelease, GetParam().key, GetParam().modifiers);
    QApplication::sendEvent(BSuivant, &press);
    QApplication::sendEvent(BSuivant, &release);
    Settle();
    EXPECT_EQ(form_->Model().Generation(), 1 + GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyOnSuivantTest,
    testing::Values(KeyCase{"Enter", Qt::Key_Return, Qt::NoModifier, 1},
                    KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 1},
                    KeyCase{"Space", Qt::Key_Space, Qt::NoModifier, 1},
                    KeyCase{"ControlEnter", Qt::Key_Return, Qt::ControlModifier, 0},
                    KeyCase{"Letter", Qt::Key_S, Qt::NoModifier, 0}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(FormTest, EnterClicksWhicheverButtonHasTheFocus) {
    // Two steps from generation 1 reach 3, so Enter on BPrecedent must give 2, where another step
    // forward would give 4.
    Suivant(2);
    BPrecedent->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(BPrecedent, &press);
    Settle();
    EXPECT_EQ(form_->Model().Generation(), 2);
    BQuitter->setFocus();
    QApplication::sendEvent(BQuitter, &press);
    Settle();
    EXPECT_FALSE(form_->isVisible());
}

} // namespace
} // namespace nivex
