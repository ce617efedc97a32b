// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProgressDialog>

namespace nivex {

// The progress dialog of a long step, over the window and titled with its caption: of a fixed
// size wide enough to show that caption whole, asking for no button to minimise or maximise it. A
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

private:
    bool cancellable_;
};

} // namespace nivex
