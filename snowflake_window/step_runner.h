// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake_picture/nivex_square.h"

#include <chrono>
#include <optional>

class QWidget;

namespace nivex {

// Runs a step of the square on a thread of its own while the window's thread goes on with its
// events: the window paints and can be closed, and its input is dropped from the step's first
// instant. A step still running after a moment shows a progress dialog over the window. The
// step itself, its rules and its outcome, is the core's; this is only Qt's part of it.
class StepRunner {
public:
    // Runs the step to its end and finishes it: the outcome, a failure of its own or of its
    // thread included (one that cannot start). One step at a time: not to be called while one
    // runs.
    StepOutcome Run(QWidget& window, SquareStep& step);

    bool Running() const noexcept { return step_ != nullptr; }
    // Asks the running step, if any and if it can be cancelled, to stop.
    void Cancel() noexcept;

    // How long a step runs before the dialog comes up.
    void SetDelay(std::chrono::milliseconds delay) { delay_ = delay; }

private:
    // Runs the step's work and finishes it, then gives back what it no longer uses; `outcome`
    // once finished.
    void Watch(QWidget& window, SquareStep& step, std::optional<StepOutcome>& outcome);

    SquareStep* step_ = nullptr;
    std::chrono::milliseconds delay_{500};
};

} // namespace nivex
