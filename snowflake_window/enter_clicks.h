// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QAbstractButton;

namespace nivex {

// Lets Enter and the keypad's Enter click a button that has the focus, as Space does: Qt gives
// them only to default buttons, which the form's buttons are not.
class EnterClicks : public QObject {
public:
    // Owned by the button.
    static void Install(QAbstractButton& button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace nivex
