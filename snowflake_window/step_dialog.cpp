// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/step_dialog.h"

#include "snowflake_window/title_width.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace nivex {

StepDialog::StepDialog(QWidget& window, const QString& text, bool cancellable)
    : QProgressDialog(text, cancellable ? QStringLiteral("Annuler") : QString(), 0, BarSteps,
                      &window),
      window_(*window.window()), cancellable_(cancellable) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (cancellable) {
        flags |= Qt::WindowCloseButtonHint;
    } else {
        setCancelButton(nullptr);
    }
    setWindowFlags(flags);
    const QString title = window.window()->windowTitle();
    setWindowTitle(title);
    // Modal by the input blocker rather than by Qt, which would also hold back the window's
    // close box: closing the window must stop the step.
    setWindowModality(Qt::NonModal);
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(0);
    // Of a fixed size, which is also what keeps a window manager that reads no other hint
    // (openbox) from offering to maximize it.
    const QSize hint = sizeHint();
    setFixedSize(std::max(hint.width(), TitleBarWidth(*this, title)), hint.height());
    window_.installEventFilter(this);
}

void StepDialog::ComeBackLater() {
    if (comingBack_) {
        return;
    }
    comingBack_ = true;
    QTimer::singleShot(0, this, [this] {
        comingBack_ = false;
        if (window_.isMinimized()) {
            window_.showNormal();
        }
        if (isMinimized() || !isVisible()) {
            showNormal();
        }
        raise();
        activateWindow();
    });
}

void StepDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        ComeBackLater();
    }
    QProgressDialog::changeEvent(event);
}

bool StepDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
        window_.isMinimized()) {
        ComeBackLater();
    }
    return QProgressDialog::eventFilter(watched, event);
}

void StepDialog::SetCancellable(bool cancellable) {
    cancellable_ = cancellable;
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setEnabled(cancellable);
    }
}

void StepDialog::closeEvent(QCloseEvent* event) {
    if (!cancellable_) {
        event->ignore();
        return;
    }
    QProgressDialog::closeEvent(event);
}

void StepDialog::reject() {
    // Escape: Qt's dialog only hides itself.
    if (cancellable_) {
        emit canceled();
        QProgressDialog::reject();
    }
}

} // namespace nivex
