// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/snowflake.h"
#include "snowflake/step_control.h"
#include "snowflake/step_costs.h"
#include "snowflake_picture/picture_drawing.h"
#include "snowflake_picture/snowflake_commands.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nivex {

// Nivex's square as both front ends hold it, and each of its commands as one transaction: the
// window and the page keep only their picture, their thread and their dialog, and take every
// rule from here.

// A copy of a front end's picture of the square, which a step draws on; committed, it becomes
// the front end's picture.
class SquareDraft {
public:
    virtual ~SquareDraft() = default;
    // Where the step draws, on the step's thread; may throw, std::bad_alloc for one.
    virtual SquareCanvas Canvas() = 0;
    // On the front end's thread, once the step is committed; cannot fail.
    virtual void Commit() noexcept = 0;
};

// The commands on the square: the platform's repaint, the square drawn again at its width now
// (after a new colour or resolution), "Suivant", "Précédent" and "Recommncer".
enum class SquareCommand : std::uint8_t { Repaint, Redraw, Next, Previous, Restart };

// How a step ended: committed, nothing to do, taken back at the user's word, refused for want
// of memory, or failed.
enum class StepEnd : std::uint8_t { Done, Unchanged, Cancelled, OutOfMemory, Failed };

struct StepOutcome {
    StepEnd Kind;
    // What the front end's box says: empty but for OutOfMemory and Failed.
    std::string Text;
};

class NivexSquare;

// One command, from the model's change to the commit of its picture: the front end runs Work on
// a thread of its own while its own thread watches Progress and may Cancel, then calls Finish.
// All or nothing: a step that is not committed leaves the model as it was, and its draft goes.
// A cancel that comes before Finish always takes the step back, even when the work had ended.
class SquareStep {
public:
    SquareStep(const SquareStep&) = delete;
    SquareStep& operator=(const SquareStep&) = delete;
    // A step left unfinished is taken back where it can be.
    ~SquareStep();

    // The progress dialog's text, naming the generation that the step draws.
    const std::string& Text() const noexcept { return text_; }
    // Whether a cancel can take the step back: all can but "Recommncer".
    bool Cancellable() const noexcept { return cancellable_; }
    // Whether there is work to run: none for a step that ended as it began, "Précédent" at
    // generation 1 or one whose draft could not be had.
    bool HasWork() const noexcept { return state_ == State::Ready; }
    // Whether the picture, once committed, is what a repaint would draw, rather than a
    // generation drawn over the ones before.
    bool DrawsWhole() const noexcept;

    // The work, on the thread that the front end gives it, once.
    void Work() noexcept;
    // The work could not be run or watched to its end, for that reason; the step fails, taken
    // back. On the front end's thread, with the work not running.
    void Fail(std::exception_ptr failure) noexcept;

    // From any thread. A step that cannot be cancelled ignores it.
    void Cancel() noexcept;
    bool Cancelled() const noexcept { return cancellable_ && control_.Cancelled(); }
    // The share of the work done, 0 to 1, by what each kind of work cost last time; it never
    // goes back, and keeps still once the step is cancelled. From any thread.
    double Progress() noexcept;

    // On the front end's thread, once the work has ended (or never ran): learns the costs,
    // commits the draft or takes the step back, and says how it ended. Once.
    StepOutcome Finish();

    // Whether the step, committed, has storage to give back that the generation it left does
    // not use: the one that "Précédent" kept for taking itself back. It goes back within the
    // step, by GiveBack on the step's thread after Finish, the progress dialog still up and the
    // front end's thread free; once committed, the step can no longer be cancelled.
    bool GivesBack() const noexcept;
    void GiveBack() noexcept;

    // The phases that the work goes through, and its control: for what reads its course.
    const std::vector<StepPhase>& Phases() const noexcept { return phases_; }
    const StepControl& Control() const noexcept { return control_; }

private:
    friend class NivexSquare;
    enum class State : std::uint8_t { Settled, Ready, Worked, Finished };

    SquareStep(NivexSquare& square, SquareCommand command, bool repaintFirst);
    void Prepare(std::uint16_t paintBoxWidth);
    void TakeBack() noexcept;
    void Close() noexcept;
    void RunCommand(SquareCanvas canvas);

    NivexSquare& square_;
    SquareCommand command_;
    bool repaintFirst_;
    bool cancellable_;
    State state_ = State::Ready;
    bool committed_ = false;
    StepOutcome settled_{StepEnd::Unchanged, {}};
    std::vector<StepPhase> phases_;
    DrawingMode mode_{};
    // The square cleared first by "Précédent", the triangle's side of "Recommncer".
    std::uint16_t before_ = 0;
    std::string text_;
    std::unique_ptr<SquareDraft> draft_;
    StepControl control_;
    std::atomic<double> shown_{0};
    bool completed_ = false;
    // Stored once the work has ended, after all that it writes.
    std::atomic<bool> worked_{false};
    std::exception_ptr error_;
    std::exception_ptr failure_;
};

class NivexSquare {
public:
    using DraftMaker = std::function<std::unique_ptr<SquareDraft>()>;

    NivexSquare() = default;
    NivexSquare(const NivexSquare&) = delete;
    NivexSquare& operator=(const NivexSquare&) = delete;

    const Snowflake& Model() const noexcept { return model_; }
    // Threads that a step may use; 0 stands for one per processor core.
    void SetThreadCount(unsigned threads) noexcept { model_.SetThreadCount(threads); }
    // Side of the drawing square in pixels.
    std::uint16_t BoxSize() const noexcept { return boxSize_; }
    // True: each drawing clears the square first (mode Sans); false: it draws over the previous
    // generations (mode Avec).
    bool ClearBeforeDraw() const noexcept { return clearBeforeDraw_; }
    void SetClearBeforeDraw(bool clear) noexcept { clearBeforeDraw_ = clear; }
    DrawingMode Mode() const noexcept { return {boxSize_, clearBeforeDraw_}; }
    // Counts the changes of the model.
    std::uint64_t Revision() const noexcept { return revision_; }
    // What assistive tools say of the square.
    std::string Description() const;

    // The triangle in a square of that side, in mode Sans: the program's start.
    void Start(std::uint16_t boxSize);
    // The model built up to that generation again from the triangle, which gives the same
    // vertices: a square built again from its picture.
    void Rebuild(std::uint16_t generation);
    // The platform's repaint at once, on the caller's thread, for a generation that draws fast.
    void RepaintNow(SquareCanvas canvas) const;
    // The two labels of the square's generation at the foot of the square, as a front end that
    // writes them itself draws them once a step is committed: a step whose draft has no label
    // painter leaves them out.
    void DrawLabels(LabelPainter& labels) const;

    // Begins a command, the front end's square now `paintBoxWidth` wide; `draft` gives the copy
    // of the front end's picture that the step draws on, which the front end may have changed
    // already (a new colour, a new resolution). "Suivant" in mode Avec may first repaint the
    // square, as a repaint owed to the platform comes before it. None while a step is open.
    std::unique_ptr<SquareStep> Begin(SquareCommand command, std::uint16_t paintBoxWidth,
                                      const DraftMaker& draft, bool repaintFirst = false);
    // Whether a step has begun and not finished.
    bool Stepping() const noexcept { return open_ != nullptr; }

    // Watches every step from its start: a front end that reports the progress from the work's
    // own threads. One at a time; null for none.
    void Watch(StepWatcher* watcher) noexcept { watcher_ = watcher; }
    StepWatcher* Watcher() const noexcept { return watcher_; }

    // What each kind of work cost, learnt from the steps so far.
    const StepCosts& Costs() const noexcept { return costs_; }

private:
    friend class SquareStep;

    Snowflake model_;
    std::uint16_t boxSize_ = 0;
    bool clearBeforeDraw_ = true;
    std::uint64_t revision_ = 0;
    StepCosts costs_;
    StepWatcher* watcher_ = nullptr;
    SquareStep* open_ = nullptr;
};

} // namespace nivex
