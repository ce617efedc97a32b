// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/input_blocker.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace nivex {

InputBlocker::InputBlocker(QWidget& window) : window_(window) {
    QApplication::instance()->installEventFilter(this);
}

InputBlocker::~InputBlocker() {
    QApplication::instance()->removeEventFilter(this);
}

void InputBlocker::KeepFocusOn(QWidget& dialog) {
    dialog_ = &dialog;
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut: {
        // The window's own widgets only: its dialogs, the progress dialog among them, take
        // input as ever. A shortcut taken over here opens no menu.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w == nullptr || w->window() != window_.window()) {
            return false;
        }
        event->accept();
        return true;
    }
    case QEvent::WindowActivate:
        if (watched == window_.window() && dialog_ != nullptr && dialog_->isVisible()) {
            // Once the window system has done with the click that activated the window.
            QTimer::singleShot(0, dialog_, [dialog = dialog_] {
                if (dialog != nullptr && dialog->isVisible()) {
                    dialog->activateWindow();
                }
            });
        }
        return false;
    default:
        return false;
    }
}

} // namespace nivex
