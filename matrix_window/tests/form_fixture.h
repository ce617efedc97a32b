#pragma once

#include "matrix_window/message_box.h"
#include "matrix_window/random_generator.h"
#include "matrix_window/tform1.h"
#include "matrix_window/window_state.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace invermat {

struct ShownBox {
    QString text;
    QMessageBox::Icon icon;
};

// A freshly started window, shown and active, as the program has it after
// start-up. Every message box is recorded and closed as soon as it runs.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        EntryMatrix = TMatrix{};
        RandomState = 0;
        SetMessageBoxObserver([this](QMessageBox& box) {
            boxes.push_back({box.text(), box.icon()});
            QTimer::singleShot(0, &box, [&box] { box.done(QMessageBox::Ok); });
        });
        form = std::make_unique<TForm1>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override {
        form.reset();
        SetMessageBoxObserver({});
    }

    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    QLineEdit* SpinText() const { return form->SpinEdit1->findChild<QLineEdit*>(); }
    void ClickSpinText() const { Click(SpinText()); }

    QPoint SpinButton(QStyle::SubControl button) const {
        QStyleOptionSpinBox option;
        option.initFrom(form->SpinEdit1);
        option.subControls = QStyle::SC_All;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        return form->style()
            ->subControlRect(QStyle::CC_SpinBox, &option, button, form->SpinEdit1)
            .center();
    }
    void ClickSpinUp(Qt::KeyboardModifiers modifiers = {}) const {
        QTest::mouseClick(form->SpinEdit1, Qt::LeftButton, modifiers,
                          SpinButton(QStyle::SC_SpinBoxUp));
    }

    // Focus to the next control in the tab order, as the Tab key does.
    static void PressTab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

    // Selects the cell and types into it, then Return ends the edit.
    void TypeIntoCell(int column, int row, const QString& text) const {
        StringGrid& grid = *form->Matrice;
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(row, column));
        for (const QChar c : text) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // The texts of the n x n cells, row by row.
    std::vector<QString> Cells(int n) const {
        std::vector<QString> texts;
        for (int row = 0; row < n; ++row) {
            for (int column = 0; column < n; ++column) {
                texts.push_back(form->Matrice->Cell(column, row));
            }
        }
        return texts;
    }

    void SetCells(int n, const std::vector<QString>& texts) const {
        for (int k = 0; k < n * n; ++k) {
            form->Matrice->SetCell(k % n, k / n, texts[static_cast<std::size_t>(k)]);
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
    std::vector<ShownBox> boxes;
};

} // namespace invermat
