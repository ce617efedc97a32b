// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/spin_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace invermat {
namespace {

// A spin edit of 2..20 at 3 beside a button, in an active window.
class SpinEditTest : public ::testing::Test {
protected:
    // Builds a fresh window for each test and leaves the focus in the spin edit, with the value at
    // 3, where the tests start counting.
    void SetUp() override {
        window = std::make_unique<QWidget>();
        other = new QPushButton(window.get());
        spin = new SpinEdit(window.get());
        spin->move(0, 40);
        spin->setRange(2, 20);
        spin->setValue(3);
        window->show();
        window->activateWindow();
        // Focus events reach the widgets only in an active window, so a test that can't get one
        // stops here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The focus rests on the button first, so that giving it to the spin edit is a real
        // change, made as by the Tab key.
        other->setFocus(Qt::OtherFocusReason);
        spin->setFocus(Qt::TabFocusReason);
    }

    QLineEdit* text() const { return spin->findChild<QLineEdit*>(); }

    // Owns the button and the spin edit as its children; the two raw pointers below are valid as
    // long as it lives.
    std::unique_ptr<QWidget> window;
    QPushButton* other = nullptr;
    SpinEdit* spin = nullptr;
};

TEST_F(SpinEditTest, RefusesTypedTextPasteAndCut) {
    QTest::keyClicks(spin, "5a");
    QTest::keyClick(spin, Qt::Key_Backspace);
    QTest::keyClick(spin, Qt::Key_Delete);
    QApplication::clipboard()->setText("7");
    QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
    // With everything selected, a cut would empty the text and the paste after it would leave 7.
    // That lies within 2..20, so the range alone would not bring the 3 back.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(spin, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(spin, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(spin->value(), 3);
    EXPECT_EQ(text()->text(), "3");
}

// Runs the spin edit's context menu and chooses its entry number k, if there
// is one; returns the number of entries that can be chosen.
int ChooseFromContextMenu(SpinEdit* spin, int k) {
    int choosable = 0;
    // Must be queued before the event is sent: the menu runs its own loop inside sendEvent, and
    // only this callback can end it. The captured locals are still alive then, and the count is
    // complete when sendEvent returns.
    QTimer::singleShot(0, spin, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            // Separators and disabled entries fail the test before the increment, so they take no
            // number. With Copy, a separator, a disabled entry and Select All, the numbers are 0
            // and 1 and the count ends at 2.
            if (action->isEnabled() && !action->isSeparator() && choosable++ == k) {
                chosen = action;
            }
        }
        if (chosen != nullptr) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            // With nothing to choose the menu still has to close, or sendEvent would not return.
            menu->close();
        }
    });
    // A right click lands on the text, which hands the menu on to the spin edit.
    auto* text = spin->findChild<QLineEdit*>();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            text->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(text, &event);
    return choosable;
}

TEST_F(SpinEditTest, ItsContextMenuStepsNothing) {
    QSignalSpy changes(spin, &QSpinBox::valueChanged);
    // No entry has the number -1, so this first run only counts.
    const int entries = ChooseFromContextMenu(spin, -1);
    // Without entries the loop below would check nothing and still pass.
    ASSERT_GT(entries, 0);
    for (int k = 0; k < entries; ++k) {
        ChooseFromContextMenu(spin, k);
        EXPECT_EQ(spin->value(), 3) << "entry " << k;
    }
    // Catches a step up and back down as well, which the value alone would not show.
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(SpinEditTest, StepsOnlyByTheArrowKeysWithinItsRange) {
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->value(), 4);
    QTest::keyClick(spin, Qt::Key_PageUp);
    QTest::keyClick(spin, Qt::Key_PageDown);
    EXPECT_EQ(spin->value(), 4);
    // An angle of 120 is one notch of an ordinary wheel, enough for a plain spin box to step.
    QWheelEvent wheel(QPointF(5, 5), spin->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &wheel);
    EXPECT_EQ(spin->value(), 4);
    // From 4 two presses reach 2 and the other 28 must change nothing. On the way up 18 presses
    // reach 20 and 12 are left over, so the value neither passes an end nor wraps round.
    for (int k = 0; k < 30; ++k) {
        QTest::keyClick(spin, Qt::Key_Down);
    }
    EXPECT_EQ(spin->value(), 2);
    for (int k = 0; k < 30; ++k) {
        QTest::keyClick(spin, Qt::Key_Up);
    }
    EXPECT_EQ(spin->value(), 20);
}

TEST_F(SpinEditTest, TellsOfAClickIntoItsText) {
    QSignalSpy clicks(spin, &SpinEdit::clicked);
    QTest::mouseClick(text(), Qt::LeftButton);
    QTest::mouseClick(text(), Qt::RightButton);
    // Only the left click counts.
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(SpinEditTest, TellsOfTheUserMovingTheFocusIn) {
    QSignalSpy entries(spin, &SpinEdit::entered);
    // The focus given in SetUp came before the spy and is not counted. Each entry needs the focus
    // to leave first, so the button takes it before the Tab and again before the click.
    other->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(other, Qt::Key_Tab);
    ASSERT_TRUE(spin->hasFocus());
    EXPECT_EQ(entries.count(), 1);
    other->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(text(), Qt::LeftButton);
    EXPECT_EQ(entries.count(), 2);
}

// Coming back to the window gives the spin edit the focus again, by no move of the user.
TEST_F(SpinEditTest, IgnoresTheWindowBeingActivatedAgain) {
    QSignalSpy entries(spin, &SpinEdit::entered);
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Shows that the focus did come back, so that the count of 0 below means it was ignored and
    // not that it never happened.
    EXPECT_TRUE(spin->hasFocus());
    EXPECT_EQ(entries.count(), 0);
}

} // namespace
} // namespace invermat
