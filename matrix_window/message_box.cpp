// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace invermat {

namespace {

MessageBoxObserver& Observer() {
    static MessageBoxObserver observer;
    return observer;
}

void RunBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    if (Observer()) {
        Observer()(box);
    }
    box.exec();
}

} // namespace

void ShowMessage(const QString& text) {
    RunBox(QMessageBox::NoIcon, text);
}

void ShowError(const QString& text) {
    RunBox(QMessageBox::Critical, text);
}

void SetMessageBoxObserver(MessageBoxObserver observer) {
    Observer() = std::move(observer);
}

} // namespace invermat
