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
        auto* w = qobject_cast<QWidget*>(watched);
        // Dropped, not queued: the window's own widgets and its menus.
        return w != nullptr &&
               (w->window() == window_.window() || w->window()->parentWidget() == window_.window());
    }
    default:
        return false;
    }
}

} // namespace nivex
