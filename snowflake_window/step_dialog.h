// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProgressDialog>

namespace nivex {

// The progress dialog of a long step, over the window and titled with its caption: of a fixed
// size wide enough to show that caption whole, asking for no button to minimise or maximise it.
// Whatever the window manager does, it stays on the screen while it is up: minimised, it or its
// window (which a window manager may minimise with it) comes back at once, so that Annuler is
// never out of reach. A
// step that can be cancelled has "Annuler", and Escape or closing the dialog cancels it too; one
// that cannot has neither button nor close box, and stays until the step ends.
class StepDialog : public QProgressDialog {
public:
    StepDialog(QWidget& window, const QString& text, bool cancellable);

    // A step that can no longer be cancelled (committed, it gives its storage back): Annuler
    // stays, spent, and Escape and the close box do nothing.
    void SetCancellable(bool cancellable);

    // Steps of the bar.
    static constexpr int BarSteps = 1000;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Brings the window and the dialog back from a minimised state, once Qt is done with the
    // change that minimised them.
    void ComeBackLater();

    QWidget& window_;
    bool cancellable_;
    bool comingBack_ = false;
};

} // namespace nivex
