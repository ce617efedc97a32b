// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/spin_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <memory>

namespace invermat {

namespace {

bool MovedByUser(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// Keys that would change the text: characters, and the two that erase.
bool EditsText(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) {
        return true;
    }
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
    // Read-only text also takes paste and cut away, from the keys and the
    // context menu alike.
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit clicked();
    }
    return QSpinBox::eventFilter(watched, event);
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        QSpinBox::keyPressEvent(event);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->accept();
        return;
    default:
        break;
    }
    if (EditsText(*event)) {
        QApplication::beep();
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

// Qt steps ten at a time while Control is held; the spin edit keeps to its increment.
void SpinEdit::stepBy(int steps) {
    QSpinBox::stepBy(std::clamp(steps, -1, 1));
}

// The text's own menu, without the steps Qt's spin box adds to it: only the
// buttons and the arrow keys step the value.
void SpinEdit::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(lineEdit()->createStandardContextMenu());
    menu->exec(event->globalPos());
}

void SpinEdit::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

void SpinEdit::focusInEvent(QFocusEvent* event) {
    QSpinBox::focusInEvent(event);
    if (MovedByUser(event->reason())) {
        emit entered();
    }
}

} // namespace invermat
