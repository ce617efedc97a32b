// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/step_control.h"
#include "snowflake/step_costs.h"

#include <QString>
#include <chrono>
#include <functional>
#include <vector>

class QWidget;

namespace nivex {

// Runs a step of the model and its drawing on a thread of its own while the window's thread goes
// on with its events: the window paints and can be closed, and its input is dropped from the
// step's first instant. A step still running after a moment shows a progress dialog over the
// window, whose bar moves by what each phase's kind of work cost last time.
class StepRunner {
public:
    using Work = std::function<void(StepControl& control)>;
    // Undoes what a work that ran to its end changed, on the window's thread; cannot fail.
    using TakeBack = std::function<void()>;

    // Runs work, which goes through `phases` on its control; true when it ran to its end and no
    // cancel came before the step ended, which is when Run returns and the caller commits what
    // the work left. A cancel always wins: a work that it stopped threw StepCancelled, having
    // undone its changes, and one that had ended first is undone by `takeBack`; Run gives false
    // for both. Any other exception reaches the caller, as one that keeps the thread from
    // starting does; the step is over then. A step that cannot be cancelled shows no "Annuler".
    // One step at a time: not to be called while one runs.
    bool Run(QWidget& window, const QString& text, const std::vector<StepPhase>& phases,
             const Work& work, const TakeBack& takeBack = {}, bool cancellable = true);

    bool Running() const noexcept { return control_ != nullptr; }
    // Asks the running step, if any and if it can be cancelled, to stop.
    void Cancel() noexcept;

    // How long a step runs before the dialog comes up.
    void SetDelay(std::chrono::milliseconds delay) { delay_ = delay; }
    // Given to the control of every step; for tests.
    void SetPhaseHook(StepControl::PhaseHook hook) { hook_ = std::move(hook); }

    // The share of the work that the phases done so far stand for, from 0 to 1.
    double Progress(const std::vector<StepPhase>& phases, std::size_t phase,
                    std::uint64_t done) const {
        return costs_.Progress(phases, phase, done);
    }

private:
    // The tests' seam, StepRunnerTestAccess in their support code: called on the window's thread
    // once a step's work has ended and the events that came meanwhile were handled, just before
    // the step is committed or taken back.
    friend struct StepRunnerTestAccess;
    std::function<void()> beforeCommit_;

    StepControl* control_ = nullptr;
    bool cancellable_ = true;
    std::chrono::milliseconds delay_{500};
    StepControl::PhaseHook hook_;
    StepCosts costs_;
};

} // namespace nivex
