// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix_cells/random_generator.h"
#include "matrix_window/message_box.h"
#include "matrix_window/spin_edit.h"
#include "matrix_window/string_grid.h"
#include "matrix_window/tform1.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace invermat {

inline std::vector<QString> QTexts(const std::vector<std::string>& texts) {
    std::vector<QString> converted;
    for (const std::string& text : texts) {
        converted.push_back(QString::fromStdString(text));
    }
    return converted;
}

struct ShownBox {
    QString text;
    QMessageBox::Icon icon;
};

// A freshly started window, shown and active, as the program has it after
// start-up. Every message box is recorded and closed as soon as it runs. The
// components are found by their names, as the form description gives them.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        RandomState = 0;
        SetMessageBoxObserver([this](QMessageBox& box) {
            boxes.push_back({box.text(), box.icon()});
            if (closeBoxes) {
                QTimer::singleShot(0, &box, [&box] { box.done(QMessageBox::Ok); });
            }
        });
        form = std::make_unique<TForm1>();
        grid = Find<StringGrid>("Matrice");
        spin = Find<SpinEdit>("SpinEdit1");
        inversion = Find<QPushButton>("Inversion");
        hasard = Find<QPushButton>("Hasard");
        clear = Find<QPushButton>("Clear");
        quit = Find<QPushButton>("Quit");
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override {
        form.reset();
        SetMessageBoxObserver({});
    }

    template <class Widget> Widget* Find(const char* name) const {
        auto* widget = form->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    QLineEdit* SpinText() const { return spin->findChild<QLineEdit*>(); }
    void ClickSpinText() const { Click(SpinText()); }

    QPoint SpinButton(QStyle::SubControl button) const {
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.subControls = QStyle::SC_All;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        return form->style()->subControlRect(QStyle::CC_SpinBox, &option, button, spin).center();
    }
    void ClickSpinUp(Qt::KeyboardModifiers modifiers = {}) const {
        QTest::mouseClick(spin, Qt::LeftButton, modifiers, SpinButton(QStyle::SC_SpinBoxUp));
    }

    static QWidget* Focused() { return QApplication::focusWidget(); }
    // Keys go where the user's keys go: to the widget that has the focus.
    static void Press(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(Focused(), static_cast<Qt::Key>(key), modifiers);
    }
    static void PressTab() { Press(Qt::Key_Tab); }
    static void Type(const QString& text) {
        for (const QChar c : text) {
            QTest::keyClicks(Focused(), QString(c));
        }
    }
    // Lets the queued work of a key run, as the event loop does between keys.
    static void Settle() { QCoreApplication::processEvents(); }

    // The cell editor that has the focus, if one is open.
    QLineEdit* OpenEditor() const {
        auto* editor = qobject_cast<QLineEdit*>(Focused());
        return editor != nullptr && grid->isAncestorOf(editor) ? editor : nullptr;
    }

    QPoint CellCentre(int column, int row) const {
        return grid->visualRect(grid->model()->index(row, column)).center();
    }
    void ClickCell(int column, int row, Qt::KeyboardModifiers modifiers = {}) const {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, CellCentre(column, row));
    }

    // Clicks the cell and types into it, then Return ends the edit.
    void TypeIntoCell(int column, int row, const QString& text) const {
        ClickCell(column, row);
        Type(text);
        Press(Qt::Key_Return);
        Settle();
    }

    // Types the texts into the n x n cells, row by row.
    void TypeCells(int n, const std::vector<QString>& texts) const {
        for (int k = 0; k < n * n; ++k) {
            TypeIntoCell(k % n, k / n, texts[static_cast<std::size_t>(k)]);
        }
    }

    // The texts of the n x n cells, row by row.
    std::vector<QString> Cells(int n) const {
        std::vector<QString> texts;
        for (int row = 0; row < n; ++row) {
            for (int column = 0; column < n; ++column) {
                texts.push_back(grid->Cell(column, row));
            }
        }
        return texts;
    }

    void SetCells(int n, const std::vector<QString>& texts) const {
        for (int k = 0; k < n * n; ++k) {
            grid->SetCell(k % n, k / n, texts[static_cast<std::size_t>(k)]);
        }
    }

    std::vector<QString> BoxTexts() const {
        std::vector<QString> texts;
        for (const ShownBox& box : boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }

    std::unique_ptr<TForm1> form;
    StringGrid* grid = nullptr;
    SpinEdit* spin = nullptr;
    QPushButton* inversion = nullptr;
    QPushButton* hasard = nullptr;
    QPushButton* clear = nullptr;
    QPushButton* quit = nullptr;
    std::vector<ShownBox> boxes;
    bool closeBoxes = true; // a test that works the box itself sets it false
};

} // namespace invermat
