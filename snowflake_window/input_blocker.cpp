// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/input_blocker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace nivex {

InputBlocker::InputBlocker(QWidget& window) : window_(window) {
    QApplication::instance()->installEventFilter(this);
}

InputBlocker::~InputBlocker() {
    QApplication::instance()->removeEventFilter(this);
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
        // input as ever. Dropped, not queued; a shortcut taken over here opens no menu.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w == nullptr || w->window() != window_.window()) {
            return false;
        }
        event->accept();
        return true;
    }
    default:
        return false;
    }
}

} // namespace nivex
