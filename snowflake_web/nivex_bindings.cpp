// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's page reaches the model and the square's picture through this one class, from its
// worker: each command starts as work beside the worker's thread, which watches it, and ends
// committed, cancelled or refused, the model and the picture as they were unless committed. A
// cancel always wins: one that comes once the work has ended, before the command is committed,
// takes it back, and so does one that the page took before it heard of the commit.
#include "extended/floating_environment.h"
#include "snowflake/available_memory.h"
#include "snowflake/snowflake.h"
#include "snowflake/step_control.h"
#include "snowflake/step_costs.h"
#include "snowflake_picture/picture_drawing.h"
#include "snowflake_picture/pixel_image.h"
#include "snowflake_picture/snowflake_commands.h"
#include "snowflake_web/aside_work.h"
#include "snowflake_web/page_pixel.h"

#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/heap.h>
#include <emscripten/val.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace nivex {
namespace {

using emscripten::val;

// Where the work holds the worker's only thread, the page hears of its progress from here.
EM_JS(void, ReportProgress, (double fraction), {
    if (Module['onProgress']) {
        Module['onProgress'](fraction);
    }
});

// A maximum below the module's own, for the page's tests of a step that does not fit.
std::uint64_t memoryLimit = 0;

std::optional<std::uint64_t> MemoryUnderLimit() {
    const std::uint64_t maximum = emscripten_get_heap_max();
    const std::uint64_t held = maximum - std::min(SystemAvailableMemory().value_or(0), maximum);
    return memoryLimit > held ? memoryLimit - held : 0;
}

// The front end's text, as the page draws it: the worker measures in its canvas's font, the
// character cells are filled here, and the page writes the glyphs over them.
class PageLabels : public LabelPainter {
public:
    PageLabels(PixelCanvas& canvas, val measure, int cellHeight)
        : canvas_(canvas), measure_(std::move(measure)), cellHeight_(cellHeight),
          drawn_(val::array()) {}

    int TextWidth(const std::string& text) override { return measure_(text).as<int>(); }
    void TextOut(int x, int y, const std::string& text) override {
        canvas_.FillRect(x, y, TextWidth(text), cellHeight_);
        val label = val::object();
        label.set("text", text);
        label.set("x", x);
        label.set("y", y);
        drawn_.call<void>("push", label);
    }
    val Drawn() const { return drawn_; }

private:
    PixelCanvas& canvas_;
    val measure_;
    int cellHeight_;
    val drawn_;
};

// The square as the page shows it: its picture at the screen's resolution, and its colours.
struct PageSquare {
    PixelImage Picture;
    double Scale = 1.0;
    Pixel Pen = PagePixel(0xff0000);
    Pixel Brush = PagePixel(0xffffff);
};

enum class Outcome { None, Done, Unchanged, Cancelled, OutOfMemory, Failed };

class Engine {
public:
    Engine(int boxSize, double scale, int width, int height)
        : boxSize_(static_cast<std::uint16_t>(boxSize)),
          threads_(std::max(1u, std::thread::hardware_concurrency())) {
        x87::SetUpThread();
        model_.SetThreadCount(threads_);
        square_.Scale = scale;
        square_.Picture = PixelImage(width, height, PagePixel(0xffffff));
        model_.BuildTriangle(boxSize_);
    }

    unsigned Threads() const { return threads_; }
    // Fewer threads than the browser gives, for the tests of long steps.
    void SetThreads(unsigned threads) {
        threads_ = std::max(1u, threads);
        model_.SetThreadCount(threads_);
    }
    double Scale() const { return square_.Scale; }
    int Generation() const { return model_.Generation(); }
    double Sides() const { return static_cast<double>(3 * model_.SidesPerEdge()); }
    void SetClearBeforeDraw(bool clear) { clearBeforeDraw_ = clear; }

    // The square as it was at the generation given, in those colours and that mode: the model
    // is built up to it again, which gives the same vertices; the page puts the picture back
    // through PictureBytes.
    void Restore(int generation, unsigned pen, unsigned background, bool clear) {
        BuildUpTo(generation);
        square_.Pen = PagePixel(pen);
        square_.Brush = PagePixel(background);
        clearBeforeDraw_ = clear;
    }

    bool StartNext() {
        return Start(
            NextGenerationPhases(model_), {},
            [this](SquareCanvas s, StepControl& c) { NextGenerationCommand(model_, s, Mode(), c); },
            [this] { model_.UndoNextGeneration(); });
    }
    // Nothing at generation 1, as in the window.
    bool StartPrevious() {
        if (model_.Generation() == 1) {
            return Settle(Outcome::Unchanged);
        }
        return Start(
            PreviousGenerationPhases(model_), {},
            [this](SquareCanvas s, StepControl& c) {
                PreviousGenerationCommand(model_, s, boxSize_, Mode(), c);
            },
            [this] { model_.UndoPreviousGeneration(); });
    }
    // Taken back once it has ended, the model is built up again to the generation it had, as
    // the page without threads builds it.
    bool StartRestart() {
        return Start(
            RestartPhases(), {},
            [this](SquareCanvas s, StepControl& c) {
                RestartCommand(model_, s, boxSize_, Mode(), c);
            },
            [this, generation = model_.Generation()] { BuildUpTo(generation); });
    }
    // A new drawing colour or background, 0xRRGGBB, with the redraw that shows it.
    bool StartDrawingColour(unsigned rgb) {
        return StartRepaintAfter([rgb](PageSquare& s) { s.Pen = PagePixel(rgb); });
    }
    bool StartBackground(unsigned rgb) {
        return StartRepaintAfter([rgb](PageSquare& s) { s.Brush = PagePixel(rgb); });
    }
    // The square at another resolution: a new picture, white, drawn again.
    bool StartResize(double scale, int width, int height) {
        return StartRepaintAfter([=](PageSquare& s) {
            s.Scale = scale;
            s.Picture = PixelImage(width, height, PagePixel(0xffffff));
        });
    }
    // The platform's repaint: the current generation drawn again on a cleared square.
    bool StartRepaint() {
        return StartRepaintAfter({});
    }

    // Every command cancels itself once that share of its work is done, as a user would who
    // waits that long; for the tests of rollback on every thread. 0 leaves them alone.
    void SetCancelAt(double share) { cancelAt_ = share; }

    bool Finished() const { return work_.Finished(); }
    // The share of the running command's work done, 0 to 1, by what each kind of work cost.
    double Progress() {
        if (control_ != nullptr) {
            shown_ = std::max(shown_, costs_.Progress(phases_, control_->Phase(), control_->Done()));
        }
        return shown_;
    }
    void Cancel() {
        if (control_ != nullptr) {
            control_->Cancel();
        }
    }

    // Waits for the command, commits what it drew and says how it ended: "done", "unchanged",
    // "cancelled", "memory", or the text of another failure. A command whose work ended before
    // a cancel came, the cancel before this, is taken back: "cancelled".
    std::string Finish() {
        work_.Wait();
        const bool cancelled = control_ != nullptr && control_->Cancelled();
        if (control_ != nullptr) {
            costs_.Learn(phases_, *control_);
        }
        control_.reset();
        const Outcome outcome = std::exchange(outcome_, Outcome::None);
        // The square as the command would have left it goes, unless kept, with its picture.
        PageSquare pending = std::exchange(pending_, PageSquare{});
        TakeBack takeBack = std::exchange(takeBack_, {});
        switch (outcome) {
        case Outcome::Done:
            if (cancelled) {
                if (takeBack) {
                    takeBack();
                }
                return "cancelled";
            }
            previous_ = std::exchange(square_, std::move(pending));
            committed_ = true;
            undoCommitted_ = std::move(takeBack);
            return "done";
        case Outcome::Unchanged:
            return "unchanged";
        case Outcome::Cancelled:
            return "cancelled";
        case Outcome::OutOfMemory:
            return "memory";
        case Outcome::Failed:
        case Outcome::None:
            break;
        }
        return failure_.empty() ? "Erreur inattendue" : failure_;
    }

    // Takes back the command last committed, if the next has not started, as a cancel that came
    // before its end would have: for an Annuler that the page took before it heard of the end.
    // False when there is none.
    bool TakeBackCommitted() {
        if (!committed_) {
            return false;
        }
        if (undoCommitted_) {
            undoCommitted_();
        }
        square_ = std::exchange(previous_, PageSquare{});
        ForgetCommitted();
        return true;
    }

    // The command last committed can no longer be taken back: the page has heard of its end.
    // Its square before goes.
    void ForgetCommitted() {
        committed_ = false;
        undoCommitted_ = {};
        previous_ = PageSquare{};
    }

    // For the tests: the next command waits at the start of its phase of that index until
    // Release, and Held says when it does. Only where the work runs beside the worker's thread.
    void HoldAt(int phase) {
        const std::lock_guard lock(holdMutex_);
        holdAt_ = phase;
    }
    bool Held() {
        const std::lock_guard lock(holdMutex_);
        return held_;
    }
    void Release() {
        {
            const std::lock_guard lock(holdMutex_);
            held_ = false;
        }
        holdReleased_.notify_all();
    }

    // Fills the labels' character cells into the picture and gives the labels, {text, x, y}
    // each, for the page to write; measure(text) gives a text's width in the page's font.
    val DrawLabels(val measure, int cellHeight) {
        PixelCanvas canvas(square_.Picture.Rows(), square_.Scale);
        canvas.SetBrushColor(square_.Brush);
        PageLabels labels(canvas, std::move(measure), cellHeight);
        nivex::DrawLabels(labels, model_.Generation(), model_.SidesPerEdge(), boxSize_);
        return labels.Drawn();
    }

    int PictureWidth() const { return square_.Picture.Width(); }
    int PictureHeight() const { return square_.Picture.Height(); }
    // A view of the picture's bytes, R, G, B and A each pixel, valid until the next command.
    val PictureBytes() {
        return val(emscripten::typed_memory_view(
            square_.Picture.Bytes(), reinterpret_cast<unsigned char*>(square_.Picture.Data())));
    }

    // What a step may still have, -1 when nothing is known.
    static double AvailableMemory() {
        const auto available = nivex::AvailableMemory();
        return available ? static_cast<double>(*available) : -1.0;
    }
    // The module's maximum as the page sees it: its own, or a lower one set for a test.
    static void SetMemoryLimit(double bytes) {
        memoryLimit = static_cast<std::uint64_t>(bytes);
        SetMemoryProbe(memoryLimit != 0 ? MemoryUnderLimit : nullptr);
    }

private:
    using Command = std::function<void(SquareCanvas square, StepControl& control)>;
    using Change = std::function<void(PageSquare& square)>;
    // Undoes a command's change of the model, once it has ended; cannot fail.
    using TakeBack = std::function<void()>;

    DrawingMode Mode() const { return {boxSize_, clearBeforeDraw_}; }

    void BuildUpTo(int generation) {
        model_.BuildTriangle(boxSize_);
        while (model_.Generation() < generation) {
            model_.NextGeneration();
        }
    }

    // On the thread of the work, at the start of each phase.
    void HoldIfAsked(std::size_t phase) {
        std::unique_lock lock(holdMutex_);
        if (holdAt_ != static_cast<int>(phase)) {
            return;
        }
        holdAt_ = -1;
        held_ = true;
        holdReleased_.wait(lock, [this] { return !held_; });
    }

    // On the thread that does the work, which only reads here.
    static void ObserveProgress(void* context, std::uint64_t done) noexcept {
        const auto& engine = *static_cast<const Engine*>(context);
        ReportProgress(engine.costs_.Progress(engine.phases_, engine.control_->Phase(), done));
    }

    bool StartRepaintAfter(const Change& change) {
        return Start(RepaintPhases(model_), change, [this](SquareCanvas s, StepControl& c) {
            Repaint(model_, s, Mode(), &c);
        });
    }

    // A command that ends before it starts.
    bool Settle(Outcome outcome) {
        if (!work_.Finished() || outcome_ != Outcome::None) {
            return false;
        }
        ForgetCommitted();
        outcome_ = outcome;
        return true;
    }

    // The command draws on a copy of the square, changed first by `change`, which replaces
    // the square when the command ends; `takeBack` undoes its change of the model, if any.
    bool Start(std::vector<StepPhase> phases, const Change& change, Command command,
               TakeBack takeBack = {}) {
        if (!work_.Finished() || outcome_ != Outcome::None) {
            return false;
        }
        ForgetCommitted();
        takeBack_ = std::move(takeBack);
        phases_ = std::move(phases);
        shown_ = 0;
        control_ = std::make_unique<StepControl>();
        control_->Observe(ObserveProgress, this);
        control_->SetPhaseHook([this](std::size_t phase) { HoldIfAsked(phase); });
        if (cancelAt_ > 0) {
            std::uint64_t units = 0;
            for (const StepPhase& phase : phases_) {
                units = std::max(units, phase.Units);
            }
            control_->CancelAt(std::max<std::uint64_t>(
                1, static_cast<std::uint64_t>(cancelAt_ * static_cast<double>(units))));
        }
        try {
            pending_ = square_;
            if (change) {
                change(pending_);
            }
        } catch (const std::bad_alloc&) {
            pending_ = PageSquare{};
            return Settle(Outcome::OutOfMemory);
        }
        work_.Start([this, command = std::move(command)] {
            bool completed = false;
            try {
                PixelCanvas pixels(pending_.Picture.Rows(), pending_.Scale);
                pixels.SetPenColor(pending_.Pen);
                pixels.SetBrushColor(pending_.Brush);
                control_->Start();
                command(SquareCanvas{pixels}, *control_);
                completed = true;
                outcome_ = Outcome::Done;
            } catch (const StepCancelled&) {
                outcome_ = Outcome::Cancelled;
            } catch (const std::bad_alloc&) {
                outcome_ = Outcome::OutOfMemory;
            } catch (const std::exception& e) {
                failure_ = e.what();
                outcome_ = Outcome::Failed;
            }
            control_->Finish(completed);
        });
        return true;
    }

    Snowflake model_;
    std::uint16_t boxSize_;
    bool clearBeforeDraw_ = true;
    PageSquare square_;
    // The square as the running command leaves it.
    PageSquare pending_;
    // What takes back the running command's change of the model; once the command is
    // committed, that and the square before it, until the next command starts.
    TakeBack takeBack_;
    bool committed_ = false;
    TakeBack undoCommitted_;
    PageSquare previous_;
    std::mutex holdMutex_;
    std::condition_variable holdReleased_;
    int holdAt_ = -1;
    bool held_ = false;
    std::vector<StepPhase> phases_;
    std::unique_ptr<StepControl> control_;
    StepCosts costs_;
    double shown_ = 0;
    double cancelAt_ = 0;
    Outcome outcome_ = Outcome::None;
    std::string failure_;
    unsigned threads_;
    AsideWork work_;
};

} // namespace
} // namespace nivex

EMSCRIPTEN_BINDINGS(nivex_engine) {
    using nivex::Engine;
    emscripten::class_<Engine>("Engine")
        .constructor<int, double, int, int>()
        .function("threads", &Engine::Threads)
        .function("setThreads", &Engine::SetThreads)
        .function("scale", &Engine::Scale)
        .function("restore", &Engine::Restore)
        .function("generation", &Engine::Generation)
        .function("sides", &Engine::Sides)
        .function("setClearBeforeDraw", &Engine::SetClearBeforeDraw)
        .function("startNext", &Engine::StartNext)
        .function("startPrevious", &Engine::StartPrevious)
        .function("startRestart", &Engine::StartRestart)
        .function("startDrawingColour", &Engine::StartDrawingColour)
        .function("startBackground", &Engine::StartBackground)
        .function("startResize", &Engine::StartResize)
        .function("startRepaint", &Engine::StartRepaint)
        .function("setCancelAt", &Engine::SetCancelAt)
        .function("finished", &Engine::Finished)
        .function("progress", &Engine::Progress)
        .function("cancel", &Engine::Cancel)
        .function("finish", &Engine::Finish)
        .function("takeBackCommitted", &Engine::TakeBackCommitted)
        .function("forgetCommitted", &Engine::ForgetCommitted)
        .function("holdAt", &Engine::HoldAt)
        .function("held", &Engine::Held)
        .function("release", &Engine::Release)
        .function("drawLabels", &Engine::DrawLabels)
        .function("pictureWidth", &Engine::PictureWidth)
        .function("pictureHeight", &Engine::PictureHeight)
        .function("pictureBytes", &Engine::PictureBytes)
        .class_function("availableMemory", &Engine::AvailableMemory)
        .class_function("setMemoryLimit", &Engine::SetMemoryLimit);
}
