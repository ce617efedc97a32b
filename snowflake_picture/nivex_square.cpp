// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_picture/nivex_square.h"

#include "extended/floating_environment.h"
#include "snowflake_picture/step_texts.h"

#include <exception>
#include <new>
#include <utility>

namespace nivex {

namespace {

// A failure as a step's end: refused for want of memory, or failed.
StepOutcome FailureOutcome(std::exception_ptr failure) {
    bool memory = false;
    try {
        if (failure != nullptr) {
            // The kind of failure can only be told by throwing it again and seeing which handler
            // takes it; a null pointer throws nothing and counts as Failed.
            std::rethrow_exception(failure);
        }
    } catch (const std::bad_alloc&) {
        memory = true;
    } catch (...) {
    }
    return {memory ? StepEnd::OutOfMemory : StepEnd::Failed, FailureText(failure)};
}

} // namespace

std::string NivexSquare::Description() const {
    return SquareDescription(model_.Generation(), model_.SidesPerEdge());
}

void NivexSquare::Start(std::uint16_t boxSize) {
    clearBeforeDraw_ = true;
    boxSize_ = boxSize;
    model_.BuildTriangle(boxSize_);
    ++revision_;
}

// Works from boxSize_ as it stands, so the side must be set before. However many generations the
// loop adds, the revision moves by one.
void NivexSquare::Rebuild(std::uint16_t generation) {
    model_.BuildTriangle(boxSize_);
    while (model_.Generation() < generation) {
        model_.NextGeneration();
    }
    ++revision_;
}

// With no control given, this drawing reports no progress and cannot be cancelled.
void NivexSquare::RepaintNow(SquareCanvas canvas) const {
    Repaint(model_, canvas, Mode(), nullptr);
}

void NivexSquare::DrawLabels(LabelPainter& labels) const {
    nivex::DrawLabels(labels, model_.Generation(), model_.SidesPerEdge(), boxSize_);
}

std::unique_ptr<SquareStep> NivexSquare::Begin(SquareCommand command, std::uint16_t paintBoxWidth,
                                               const DraftMaker& draft, bool repaintFirst) {
    // One step at a time: a step changes the model and the side in place, and its undo relies on
    // nothing else having changed them meanwhile.
    if (open_ != nullptr) {
        return nullptr;
    }
    // A plain new, as the constructor is private and std::make_unique could not reach it.
    // repaintFirst is dropped for every command but Next.
    std::unique_ptr<SquareStep> step(
        new SquareStep(*this, command, repaintFirst && command == SquareCommand::Next));
    // Nothing to do: no draft, no change of the square.
    if (command == SquareCommand::Previous && model_.Generation() == 1) {
        // A settled step never becomes open_, so it does not keep another from beginning; Finish
        // just hands over settled_, here still Unchanged.
        step->state_ = SquareStep::State::Settled;
        return step;
    }
    step->Prepare(paintBoxWidth);
    try {
        step->draft_ = draft();
    } catch (...) {
        step->state_ = SquareStep::State::Settled;
        step->settled_ = FailureOutcome(std::current_exception());
        return step;
    }
    // Only now, with the draft in hand: the returns above leave the square free for the next
    // Begin.
    open_ = step.get();
    return step;
}

SquareStep::SquareStep(NivexSquare& square, SquareCommand command, bool repaintFirst)
    : square_(square), command_(command), repaintFirst_(repaintFirst),
      cancellable_(command != SquareCommand::Restart) {
    // The watcher is taken once, here: one set on the square later reaches only the steps begun
    // after it.
    control_.Watch(square.watcher_);
}

SquareStep::~SquareStep() {
    if (state_ == State::Worked) {
        TakeBack();
    }
    // Compared first, because a settled step may outlive the beginning of another, whose mark it
    // must not clear.
    if (square_.open_ == this) {
        square_.open_ = nullptr;
    }
}

// Fixes, before the work starts, all that it will go by: side, mode, phases and text. Nothing in
// the model changes yet; `drawn` is the generation that the step will show, so Next at generation
// 3 names 4.
void SquareStep::Prepare(std::uint16_t paintBoxWidth) {
    NivexSquare& s = square_;
    const Snowflake& model = s.model_;
    std::uint16_t drawn = model.Generation();
    switch (command_) {
    case SquareCommand::Repaint:
        phases_ = RepaintPhases(model);
        break;
    case SquareCommand::Redraw:
        s.boxSize_ = paintBoxWidth;
        phases_ = RepaintPhases(model);
        break;
    case SquareCommand::Next:
        // The new width is taken only when the square is cleared first; drawn over the earlier
        // generations, the new one must keep their side.
        if (s.clearBeforeDraw_) {
            s.boxSize_ = paintBoxWidth;
        }
        phases_ = NextGenerationPhases(model);
        if (repaintFirst_) {
            // The repaint's phase goes in front because RunCommand repaints first, then moves the
            // control on by one phase; the list and the calls must keep the same order.
            phases_.insert(phases_.begin(), RepaintPhases(model).front());
        }
        drawn = static_cast<std::uint16_t>(drawn + 1);
        break;
    case SquareCommand::Previous:
        // Read before the side may change below: the command needs the side of the square now on
        // show.
        before_ = s.boxSize_;
        if (s.clearBeforeDraw_) {
            s.boxSize_ = paintBoxWidth;
        }
        phases_ = PreviousGenerationPhases(model);
        // Cannot fall below 1, as Begin settles Previous at generation 1 before coming here.
        drawn = static_cast<std::uint16_t>(drawn - 1);
        break;
    case SquareCommand::Restart:
        before_ = s.boxSize_;
        s.boxSize_ = paintBoxWidth;
        phases_ = RestartPhases();
        drawn = 1;
        break;
    }
    // After the switch, since Mode() copies the side that the cases above may have set.
    mode_ = s.Mode();
    text_ = StepText(drawn);
}

bool SquareStep::DrawsWhole() const noexcept {
    return command_ != SquareCommand::Next || mode_.ClearBeforeDraw;
}

void SquareStep::RunCommand(SquareCanvas canvas) {
    Snowflake& model = square_.model_;
    switch (command_) {
    case SquareCommand::Repaint:
    case SquareCommand::Redraw:
        Repaint(model, canvas, mode_, &control_);
        break;
    case SquareCommand::Next:
        if (repaintFirst_) {
            Repaint(model, canvas, mode_, &control_);
            control_.NextPhase();
        }
        NextGenerationCommand(model, canvas, mode_, control_);
        break;
    case SquareCommand::Previous:
        PreviousGenerationCommand(model, canvas, before_, mode_, control_);
        break;
    case SquareCommand::Restart:
        RestartCommand(model, canvas, before_, mode_, control_);
        break;
    }
}

void SquareStep::Work() noexcept {
    if (state_ != State::Ready) {
        return;
    }
    // Set on this thread, before any computing, because the floating-point environment belongs to
    // each thread.
    x87::SetUpThread();
    bool completed = false;
    try {
        control_.Start();
        // Canvas() is asked for within the try, as it may throw; its failure then ends the step
        // like one of the drawing.
        RunCommand(draft_->Canvas());
        completed = true;
    } catch (const StepCancelled&) {
        // Taken back by the command itself.
    } catch (...) {
        error_ = std::current_exception();
    }
    control_.Finish(completed);
    completed_ = completed;
    state_ = State::Worked;
    // Last: what Finish reads of the work, on the front end's thread.
    worked_.store(true, std::memory_order_release);
}

void SquareStep::Fail(std::exception_ptr failure) noexcept {
    failure_ = std::move(failure);
    // Work that never ran is marked as over, so that a later call to Work does nothing and Finish
    // reports the failure.
    if (state_ == State::Ready) {
        state_ = State::Worked;
    }
}

void SquareStep::Cancel() noexcept {
    if (cancellable_) {
        control_.Cancel();
    }
}

double SquareStep::Progress() noexcept {
    double seen = shown_.load(std::memory_order_relaxed);
    if (Cancelled() || phases_.empty()) {
        return seen;
    }
    // Never back: a phase's count may be read before its index.
    const double now = square_.costs_.Progress(phases_, control_.Phase(), control_.Done());
    // A failed exchange reloads `seen`, so the loop ends once another thread has shown as much.
    // With 0.45 computed here and 0.50 stored meanwhile, `seen` becomes 0.50 and that is returned.
    while (now > seen && !shown_.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
    return now > seen ? now : seen;
}

void SquareStep::TakeBack() noexcept {
    // Only a command that ran to its end is undone here. Repaint and Redraw have changed no
    // generation, and Restart has no undo.
    if (completed_) {
        Snowflake& model = square_.model_;
        if (command_ == SquareCommand::Next) {
            model.UndoNextGeneration();
        } else if (command_ == SquareCommand::Previous) {
            model.UndoPreviousGeneration();
        }
        completed_ = false;
    }
    Close();
}

void SquareStep::Close() noexcept {
    draft_.reset();
    state_ = State::Finished;
    if (square_.open_ == this) {
        square_.open_ = nullptr;
    }
}

StepOutcome SquareStep::Finish() {
    // The front end hears that the work has ended by its own means (an event, a message),
    // which need not order the work's writes before what follows here.
    worked_.load(std::memory_order_acquire);
    if (state_ == State::Finished) {
        return {StepEnd::Unchanged, {}};
    }
    if (state_ == State::Settled) {
        Close();
        return std::move(settled_);
    }
    // Before the outcome is decided, so the costs are offered for cancelled and failed steps too.
    square_.costs_.Learn(phases_, control_);
    const bool undoable = command_ != SquareCommand::Restart;
    StepOutcome outcome{StepEnd::Done, {}};
    // The order decides what is told: a failure given to Fail comes before a cancel, and a cancel
    // before an error of the work. Work that never ran, with no failure given, counts as
    // Cancelled.
    if (failure_ != nullptr) {
        // A restart that ran to its end cannot be taken back: it stands, and the failure is told.
        outcome = FailureOutcome(failure_);
    } else if (Cancelled() || (!completed_ && error_ == nullptr)) {
        outcome = {StepEnd::Cancelled, {}};
    } else if (!completed_) {
        outcome = FailureOutcome(error_);
    }
    // Next completed and then cancelled is taken back here; Restart completed and then failed goes
    // on to the commit and still returns its failure.
    if (!completed_ || (outcome.Kind != StepEnd::Done && undoable)) {
        TakeBack();
        return outcome;
    }
    if (command_ == SquareCommand::Next || command_ == SquareCommand::Previous ||
        command_ == SquareCommand::Restart) {
        ++square_.revision_;
    }
    // Before Close, which destroys the draft.
    draft_->Commit();
    committed_ = true;
    Close();
    return outcome;
}

// False until Finish has committed, since until then the undo of Previous may still be needed.
bool SquareStep::GivesBack() const noexcept {
    return committed_ && command_ == SquareCommand::Previous &&
           square_.model_.Storage().Spare() != 0;
}

void SquareStep::GiveBack() noexcept {
    if (GivesBack()) {
        square_.model_.ReleaseSpare();
    }
}

} // namespace nivex
