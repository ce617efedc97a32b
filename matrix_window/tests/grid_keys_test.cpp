// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"

namespace invermat {
namespace {

// Sends key presses to the widget that has the focus and checks where they lead: a button clicked,
// a message box closed, the focus moved out of the grid, or a cell's text changed. The suites with
// parameters run one body for each key of a group, so keys that should act alike are held to the
// same steps. Where cells are typed, the spin box is used first, because a layout empties them.
struct ButtonKey {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// GoogleTest finds this through the argument's namespace and names the key in a failure instead of
// dumping the struct's bytes.
void PrintTo(const ButtonKey& key, std::ostream* os) {
    *os << key.what;
}

const auto EnterKeys =
    ::testing::Values(ButtonKey{"Return", Qt::Key_Return, {}},
                      ButtonKey{"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier});

class EnterOnAButton : public FormTest, public ::testing::WithParamInterface<ButtonKey> {
protected:
    void PressOn(QWidget* button) const {
        // A message box may have just given the window back.
        form->activateWindow();
        // A failed ASSERT leaves only this helper, so the key is not sent but the calling test
        // goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        button->setFocus(Qt::TabFocusReason);
        Press(GetParam().key, GetParam().modifiers);
    }
};

// A keyboard user types the matrix, tabs to "Inversion" and presses Enter.
TEST_P(EnterOnAButton, InvertsTheTypedMatrix) {
    spin->setValue(2);
    TypeCells(2, {"4", "7", "2", "6"});
    PressTab();
    ASSERT_EQ(Focused(), inversion);
    Press(GetParam().key, GetParam().modifiers);
    EXPECT_TRUE(boxes.empty());
    // The determinant is 4*6 - 7*2 = 10, so the inverse is 6, -7, -2 and 4, each divided by 10.
    EXPECT_EQ(Cells(2), (std::vector<QString>{"0,600000", "-0,700000", "-0,200000", "0,400000"}));
}

// The order of the buttons matters: Clear makes the matrix null for Inversion to report, and the
// quit button comes last because it hides the window.
TEST_P(EnterOnAButton, ClicksEachButton) {
    ClickSpinText();
    PressOn(hasard);
    EXPECT_EQ(grid->Cell(0, 0), "20");
    PressOn(clear);
    EXPECT_EQ(Cells(3), std::vector<QString>(9, "0"));
    PressOn(inversion);
    EXPECT_EQ(BoxTexts(), std::vector<QString>{"Matrice nulle!"});
    PressOn(quit);
    EXPECT_FALSE(form->isVisible());
}

TEST_P(EnterOnAButton, ClosesTheMessageBox) {
    closeBoxes = false;
    bool closedByKey = false;
    SetMessageBoxObserver([&](QMessageBox& box) {
        // The click on Inversion does not return until the box closes, so the key is sent from a
        // timer that fires in the box's own event loop.
        QTimer::singleShot(0, &box, [&] {
            // Without the focus inside the box the key would go elsewhere; ending the box here
            // lets the click return and the test fail instead of hanging.
            if (!QTest::qWaitForWindowActive(&box) || !box.isAncestorOf(Focused())) {
                box.done(QMessageBox::Ok);
                return;
            }
            Press(GetParam().key, GetParam().modifiers);
            closedByKey = !box.isVisible();
            if (!closedByKey) {
                box.done(QMessageBox::Ok);
            }
        });
    });
    Click(inversion);
    EXPECT_TRUE(closedByKey);
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterOnAButton, EnterKeys);

struct LeavingKey {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* reached;
};

void PrintTo(const LeavingKey& key, std::ostream* os) {
    *os << key.what;
}

class TabFromTheGrid : public FormTest, public ::testing::WithParamInterface<LeavingKey> {};

// Tab and Shift+Tab leave an open editor exactly as they leave a closed
// cell, and the typed text stays in its cell.
TEST_P(TabFromTheGrid, LeavesTheGridFromAClosedCellAndAnOpenEditor) {
    ClickSpinText();
    for (const bool open : {false, true}) {
        ClickCell(1, 1);
        if (open) {
            Type("42");
            ASSERT_NE(OpenEditor(), nullptr);
        }
        Press(GetParam().key, GetParam().modifiers);
        Settle();
        EXPECT_EQ(Focused()->objectName(), QString(GetParam().reached)) << "open " << open;
        // A closed editor can remain a hidden child until Qt deletes it, so its visibility is
        // checked, not its existence.
        for (const QLineEdit* editor : grid->findChildren<QLineEdit*>()) {
            EXPECT_FALSE(editor->isVisible()) << "the editor is closed";
        }
    }
    EXPECT_EQ(grid->Cell(1, 1), "42");
    EXPECT_EQ(grid->Cell(2, 1), "") << "no cell after it was opened";
}

// Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift, and both must go backwards to
// Clear.
INSTANTIATE_TEST_SUITE_P(
    Keys, TabFromTheGrid,
    ::testing::Values(LeavingKey{"Tab", Qt::Key_Tab, {}, "Inversion"},
                      LeavingKey{"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "Clear"},
                      LeavingKey{"Tab with Shift held", Qt::Key_Tab, Qt::ShiftModifier, "Clear"}));

using CellKeys = FormTest;

TEST_F(CellKeys, TypingOverAClosedCellReplacesItsText) {
    ClickSpinText();
    TypeIntoCell(0, 0, "12");
    ClickCell(0, 0);
    Type("5");
    ASSERT_NE(OpenEditor(), nullptr);
    EXPECT_EQ(OpenEditor()->text(), "5");
    Press(Qt::Key_Return);
    Settle();
    EXPECT_EQ(grid->Cell(0, 0), "5");
}

TEST_F(CellKeys, F2PutsTheCaretAfterTheText) {
    ClickSpinText();
    TypeIntoCell(0, 0, "12");
    ClickCell(1, 0);
    ClickCell(0, 0);
    Press(Qt::Key_F2);
    // A caret before the text would give 312, and a selected text would leave just 3.
    Type("3");
    Press(Qt::Key_Return);
    Settle();
    EXPECT_EQ(grid->Cell(0, 0), "123");
}

TEST_F(CellKeys, DeleteEmptiesTheSelectedCells) {
    ClickSpinText();
    Click(hasard);
    ClickCell(1, 1);
    // Shift extends the selection to a 2x2 block, so 10, -6, 14 and 6 go while 8, left of the
    // block, stays.
    ClickCell(2, 2, Qt::ShiftModifier);
    Press(Qt::Key_Delete);
    EXPECT_EQ(Cells(3), (std::vector<QString>{"20", "19", "-14", "12", "", "", "8", "", ""}));
}

struct DecimalKey {
    const char* what;
    Qt::Key key; // sent with its own text, "." or ","
};

void PrintTo(const DecimalKey& key, std::ostream* os) {
    *os << key.what;
}

class KeypadDecimal : public FormTest, public ::testing::WithParamInterface<DecimalKey> {};

// Whatever the keyboard layout gives for it, the keypad's decimal key types the
// locale's separator, over a closed cell and in an open editor alike.
TEST_P(KeypadDecimal, TypesTheLocalesSeparator) {
    ClickSpinText();
    const DecimalKey& decimal = GetParam();
    // The focus is looked up at each press: first it is on the closed cell's grid, later on the
    // editor that typing 1 has opened.
    const auto typeDecimal = [&] { QTest::keyClick(Focused(), decimal.key, Qt::KeypadModifier); };
    ClickCell(0, 0);
    typeDecimal();
    Type("5");
    Press(Qt::Key_Return);
    Settle();
    ClickCell(1, 0);
    Type("1");
    typeDecimal();
    Type("5");
    Press(Qt::Key_Return);
    Settle();
    EXPECT_EQ(grid->Cell(0, 0), ",5");
    EXPECT_EQ(grid->Cell(1, 0), "1,5");
}

INSTANTIATE_TEST_SUITE_P(Keys, KeypadDecimal,
                         ::testing::Values(DecimalKey{"a point", Qt::Key_Period},
                                           DecimalKey{"a comma", Qt::Key_Comma}));

} // namespace
} // namespace invermat
