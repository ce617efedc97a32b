// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/error_box.h"

#include "snowflake_picture/step_texts.h"
#include "snowflake_window/title_width.h"

#include <QApplication>
#include <QGridLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <exception>
#include <utility>

namespace nivex {

namespace {

// The window the box belongs to: the active one, else the program's main window.
QWidget* BoxParent() {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && qobject_cast<QMainWindow*>(w) != nullptr) {
            return w;
        }
    }
    return nullptr;
}

void ShowMessageBox(const QString& text) {
    QWidget* parent = BoxParent();
    // Titled with the caption of the window it stands over, and as wide as that caption needs
    // in the title bar, however short its text.
    QMessageBox box(QMessageBox::Critical,
                    parent != nullptr ? parent->window()->windowTitle() : QString(), text,
                    QMessageBox::Ok, parent);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(TitleBarWidth(box, box.windowTitle()), 0,
                                      QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
}

ErrorBox& CurrentBox() {
    static ErrorBox box = ShowMessageBox;
    return box;
}

} // namespace

QString TextOfCurrentException() {
    return QString::fromStdString(FailureText(std::current_exception()));
}

void ShowErrorBox(const QString& text) {
    CurrentBox()(text);
}

void SetErrorBox(ErrorBox box) {
    CurrentBox() = box ? std::move(box) : ErrorBox(ShowMessageBox);
}

} // namespace nivex
