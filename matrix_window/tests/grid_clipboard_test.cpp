// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"

#include <QClipboard>
#include <QMenu>

namespace invermat {
namespace {

// A grid laid out at order 3 and filled with the first random matrix.
class GridClipboard : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ClickSpinText();
        Click(hasard);
    }

    void Select(int fromColumn, int fromRow, int toColumn, int toRow) const {
        ClickCell(fromColumn, fromRow);
        ClickCell(toColumn, toRow, Qt::ShiftModifier);
    }

    static QString Clipboard() { return QApplication::clipboard()->text(); }

    // Chooses the entry of the cells' context menu, opened on a cell.
    void ChooseFromMenu(int column, int row, const QString& entry) const {
        QStringList seen;
        QTimer::singleShot(0, grid, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions()) {
                seen << action->text();
                if (action->text() == entry) {
                    menu->setActiveAction(action);
                }
            }
            QTest::keyClick(menu,
                            menu->activeAction() != nullptr ? Qt::Key_Return : Qt::Key_Escape);
        });
        const QPoint at = CellCentre(column, row);
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &event);
        EXPECT_TRUE(seen.contains(entry)) << seen.join('|').toStdString();
    }
};

TEST_F(GridClipboard, CtrlCCopiesTheSelectedBlockAsShown) {
    Select(1, 0, 2, 2);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "19\t-14\n10\t-6\n14\t6");
    ClickCell(0, 1);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "12");
}

TEST_F(GridClipboard, TheCopyOfAnInverseIsItsTextsWhole) {
    Click(inversion);
    const std::vector<QString> inverse = Cells(3);
    Select(0, 0, 2, 0);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringList({inverse[0], inverse[1], inverse[2]}).join('\t'));
}

struct PasteCase {
    const char* what;
    QString clipboard;
    int column;
    int row;
    std::vector<QString> cells;
};

void PrintTo(const PasteCase& c, std::ostream* os) {
    *os << c.what;
}

class GridPaste : public GridClipboard, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(GridPaste, FillsTheCellsTheBlockCoversWithinTheOrder) {
    const PasteCase& paste = GetParam();
    QApplication::clipboard()->setText(paste.clipboard);
    ClickCell(paste.column, paste.row);
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cells(3), paste.cells);
    EXPECT_EQ(grid->Cell(3, 0), "") << "nothing beyond the order";
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, GridPaste,
    ::testing::Values(
        PasteCase{"one text", "1,5", 1, 1, {"20", "19", "-14", "12", "1,5", "-6", "8", "14", "6"}},
        PasteCase{"a 2x2 block from a spreadsheet",
                  "1\t2\n3\t4\n",
                  0,
                  1,
                  {"20", "19", "-14", "1", "2", "-6", "3", "4", "6"}},
        PasteCase{"texts beyond the order dropped",
                  "a\tb\tc\nd\te\tf\ng\th\ti\n",
                  1,
                  1,
                  {"20", "19", "-14", "12", "a", "b", "8", "d", "e"}},
        PasteCase{"an empty clipboard changes nothing",
                  "",
                  1,
                  1,
                  {"20", "19", "-14", "12", "10", "-6", "8", "14", "6"}},
        PasteCase{"empty cells of the block empty theirs",
                  "\t0\n",
                  0,
                  0,
                  {"", "0", "-14", "12", "10", "-6", "8", "14", "6"}}));

// Pasted texts are cell texts like typed ones: "Inversion" reads them by the
// same rules, and one that is not a number is reported.
TEST_F(GridClipboard, PastedTextsAreReadAsTyped) {
    QApplication::clipboard()->setText("2\t0\t0\n0\t4\t0\n0\t0\t8\n");
    ClickCell(0, 0);
    Press(Qt::Key_V, Qt::ControlModifier);
    Click(inversion);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Cells(3),
              (std::vector<QString>{"0,500000", "0,000000", "0,000000", "0,000000", "0,250000",
                                    "0,000000", "0,000000", "0,000000", "0,125000"}));
    // A copy under the C locale keeps its point, which a comma locale does not read.
    QApplication::clipboard()->setText("0.5");
    ClickCell(0, 0);
    Press(Qt::Key_V, Qt::ControlModifier);
    Click(inversion);
    EXPECT_EQ(BoxTexts(), std::vector<QString>{"Valeur(s) non numérique(s) dans la matrice!"});
}

TEST_F(GridClipboard, TheContextMenuCopiesAndPastes) {
    Select(0, 0, 1, 0);
    ChooseFromMenu(0, 0, "Copier");
    EXPECT_EQ(Clipboard(), "20\t19");
    ChooseFromMenu(1, 2, "Coller");
    EXPECT_EQ(Cells(3),
              (std::vector<QString>{"20", "19", "-14", "12", "10", "-6", "8", "20", "19"}));
}

// The ways to paste into an open editor, each with the editor's own focus.
struct EditorPasteWay {
    const char* what;
    void (*paste)(QLineEdit& editor);
};

void PrintTo(const EditorPasteWay& way, std::ostream* os) {
    *os << way.what;
}

void PasteByKeys(QLineEdit& editor) {
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
}

void PasteByShiftInsert(QLineEdit& editor) {
    QTest::keyClick(&editor, Qt::Key_Insert, Qt::ShiftModifier);
}

// Chooses the entry that Qt names "Coller" in French.
void PasteByMenu(QLineEdit& editor) {
    QTimer::singleShot(0, &editor, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QStringList seen;
        for (QAction* action : menu->actions()) {
            seen << action->text();
            if (action->text().startsWith("Co&ller")) {
                menu->setActiveAction(action);
            }
        }
        EXPECT_NE(menu->activeAction(), nullptr) << seen.join('|').toStdString();
        QTest::keyClick(menu, menu->activeAction() != nullptr ? Qt::Key_Return : Qt::Key_Escape);
    });
    QWidget* window = editor.window();
    const QPoint at = editor.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor.mapToGlobal(at));
    QApplication::sendEvent(&editor, &event);
    // The offscreen platform leaves no window active once the menu has gone,
    // which ends the edit; a window manager gives the activation back.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

class EditorPaste : public GridClipboard, public ::testing::WithParamInterface<EditorPasteWay> {
protected:
    // Opens the editor of a cell with its caret after the text.
    QLineEdit& EditCell(int column, int row) {
        ClickCell(column, row);
        Press(Qt::Key_F2);
        QLineEdit* editor = OpenEditor();
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
};

// A block lands in the cells from the edited one on, as from a closed cell,
// and the grid keeps the focus with the block selected.
TEST_P(EditorPaste, ABlockFillsTheCells) {
    QApplication::clipboard()->setText("17\t8\n9\t10\n");
    QLineEdit& editor = EditCell(1, 1);
    editor.insert("5");
    GetParam().paste(editor);
    Settle();
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(Focused(), grid);
    EXPECT_EQ(Cells(3), (std::vector<QString>{"20", "19", "-14", "12", "17", "8", "8", "9", "10"}));
    EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 4);
}

// One text goes into the editor at the caret, without the line break that a
// spreadsheet's copy of one cell ends with.
TEST_P(EditorPaste, OneTextIsTypedIn) {
    for (const QString& copied : {QString("5"), QString("5\n"), QString("5\r\n")}) {
        grid->SetCell(0, 0, "20");
        QApplication::clipboard()->setText(copied);
        GetParam().paste(EditCell(0, 0));
        if (OpenEditor() != nullptr) {
            Press(Qt::Key_Return);
        }
        Settle();
        EXPECT_EQ(grid->Cell(0, 0), "205") << copied.size();
        EXPECT_EQ(grid->Cell(1, 0), "19");
        EXPECT_EQ(grid->Cell(0, 1), "12");
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, EditorPaste,
                         ::testing::Values(EditorPasteWay{"Ctrl+V", &PasteByKeys},
                                           EditorPasteWay{"Shift+Insert", &PasteByShiftInsert},
                                           EditorPasteWay{"the editor's menu", &PasteByMenu}));

} // namespace
} // namespace invermat
