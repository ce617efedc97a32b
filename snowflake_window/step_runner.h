// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/step_control.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>

class QWidget;

namespace nivex {

// Runs a step of the model and its drawing on a thread of its own. One that is still running
// after a moment shows a progress dialog with "Annuler" over the window and keeps the window
// live (painted, but taking no input) until it ends.
class StepRunner {
public:
    using Work = std::function<void(StepControl& control)>;

    // Runs work, which reports up to `units` of progress to its control; true when it ran to
    // its end, false when it was cancelled (it threw StepCancelled). Other exceptions reach the
    // caller. One step at a time: not to be called while one runs.
    bool Run(QWidget& window, const QString& text, std::uint64_t units, const Work& work);

    bool Running() const noexcept { return control_ != nullptr; }
    // Asks the running step, if any, to stop.
    void Cancel() noexcept;

    // How long a step runs before the dialog comes up.
    void SetDelay(std::chrono::milliseconds delay) { delay_ = delay; }

private:
    StepControl* control_ = nullptr;
    std::chrono::milliseconds delay_{500};
};

} // namespace nivex
