// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/enter_clicks.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace nivex {

// Turns a plain Enter press on a button into a click. The filter is created as the button's child,
// so Qt deletes it with the button.
void EnterClicks::Install(QAbstractButton& button) {
    button.installEventFilter(new EnterClicks(&button));
}

bool EnterClicks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier, so that bit is masked out; Ctrl+Enter keeps
        // its modifier and passes through.
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (enter && modifiers == Qt::NoModifier) {
            if (auto* button = qobject_cast<QAbstractButton*>(watched); button->isEnabled()) {
                button->click();
            }
            // Consumed even when the button is disabled.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace nivex
