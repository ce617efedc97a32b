// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSpinBox>

namespace invermat {

// A spin box whose text cannot be edited: only its buttons and the up and down
// keys step the value; a typed character is refused with a beep. It also tells
// of a click into its text and of the user moving the focus into it, which
// QSpinBox does not.
class SpinEdit : public QSpinBox {
    Q_OBJECT

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    void stepBy(int steps) override;

signals:
    void clicked();
    // Focus moved here by Tab, Backtab, a click or a shortcut; not the window
    // being activated again.
    void entered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace invermat
