// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace nivex {

// While it lives, the window takes no input from the mouse or the keyboard, as under a modal
// dialog, but still paints and can be closed. Input is dropped, never queued for later.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget& window);
    ~InputBlocker() override;

    // The dialog that takes the keyboard meanwhile: when the user activates the window, the
    // activation goes back to the dialog, so that its keys (Escape) still reach it.
    void KeepFocusOn(QWidget& dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QPointer<QWidget> dialog_;
};

} // namespace nivex
