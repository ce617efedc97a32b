// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's page reaches the model and the square's picture through this one class, from its
// worker: each command starts as work beside the worker's thread, which watches it, and ends
// committed, cancelled or refused, the model and the picture as they were unless committed.
#include "extended/floating_environment.h"
#include "snowflake/available_memory.h"
#include "snowflake/snowflake.h"
#include "snowflake/step_control.h"
#include "snowflake_picture/square_commands.h"
#include "snowflake_web/aside_work.h"
#include "snowflake_web/page_pixel.h"

#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/heap.h>
#include <emscripten/val.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace nivex {
namespace {

using emscripten::val;

// Where the work holds the worker's only thread, the page hears of its progress from here.
EM_JS(void, ReportProgress, (double done), {
    if (Module['onProgress']) {
        Module['onProgress'](done);
    }
});

void ObserveProgress(void*, std::uint64_t done) noexcept {
    ReportProgress(static_cast<double>(done));
}

// A maximum below the module's own, for the page's tests of a step that does not fit.
std::uint64_t memoryLimit = 0;

std::optional<std::uint64_t> MemoryUnderLimit() {
    const std::uint64_t available = SystemAvailableMemory().value_or(0);
    const std::uint64_t held = emscripten_get_heap_max() - std::min<std::uint64_t>(
                                                               available, emscripten_get_heap_max());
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

enum class Outcome { None, Done, Unchanged, Cancelled, OutOfMemory, Failed };

class Engine {
public:
    Engine(int boxSize, double scale, int width, int height)
        : threads_(std::max(1u, std::thread::hardware_concurrency())) {
        x87::SetUpThread();
        model_.SetThreadCount(threads_);
        square_.BoxSize = static_cast<std::uint16_t>(boxSize);
        square_.Scale = scale;
        square_.Pen = PagePixel(0xff0000);
        square_.Brush = PagePixel(0xffffff);
        square_.Picture = PixelImage(width, height, PagePixel(0xffffff));
        model_.BuildTriangle(square_.BoxSize);
    }

    unsigned Threads() const { return threads_; }
    // Fewer threads than the browser gives, for the tests of long steps.
    void SetThreads(unsigned threads) {
        threads_ = std::max(1u, threads);
        model_.SetThreadCount(threads_);
    }
    double Scale() const { return square_.Scale; }

    // The square as it was at the generation given, in those colours and that mode: the model
    // is built up to it again, which gives the same vertices; the page puts the picture back
    // through PictureBytes.
    void Restore(int generation, unsigned pen, unsigned background, bool clear) {
        model_.BuildTriangle(square_.BoxSize);
        while (model_.Generation() < generation) {
            model_.NextGeneration();
        }
        square_.Pen = PagePixel(pen);
        square_.Brush = PagePixel(background);
        square_.ClearBeforeDraw = clear;
    }
    int Generation() const { return model_.Generation(); }
    double Sides() const { return static_cast<double>(3 * model_.SidesPerEdge()); }
    bool ClearBeforeDraw() const { return square_.ClearBeforeDraw; }
    void SetClearBeforeDraw(bool clear) { square_.ClearBeforeDraw = clear; }

    bool StartNext() {
        return Start(SquareCommand::Next, [this](const Square& s, StepControl& c) {
            return std::optional(DrawNextGeneration(model_, s, c));
        });
    }
    bool StartPrevious() {
        return Start(SquareCommand::Previous, [this](const Square& s, StepControl& c) {
            return DrawPreviousGeneration(model_, s, c);
        });
    }
    bool StartRestart() {
        return Start(SquareCommand::Restart, [this](const Square& s, StepControl& c) {
            return std::optional(Restart(model_, s, c));
        });
    }
    // A new drawing colour or background, 0xRRGGBB, with the redraw that shows it.
    bool StartDrawingColour(unsigned rgb) {
        return StartRedraw([rgb](Square& s) { s.Pen = PagePixel(rgb); });
    }
    bool StartBackground(unsigned rgb) {
        return StartRedraw([rgb](Square& s) { s.Brush = PagePixel(rgb); });
    }
    // The square at another resolution: a new picture, white, drawn again.
    bool StartResize(double scale, int width, int height) {
        return StartRedraw([=](Square& s) {
            s.Scale = scale;
            s.Picture = PixelImage(width, height, PagePixel(0xffffff));
        });
    }
    // The current generation drawn again, as after an uncovering.
    bool StartRepaint() {
        return StartRedraw([](Square&) {});
    }

    // Every command cancels itself once that share of its work is done, as a user would who
    // waits that long; for the tests of rollback on every thread. 0 leaves them alone.
    void SetCancelAt(double share) { cancelAt_ = share; }

    bool Finished() const { return work_.Finished(); }
    // The share of the running command's work done, 0 to 1.
    double Progress() const {
        if (control_ == nullptr || units_ == 0) {
            return 0.0;
        }
        return std::min(1.0, static_cast<double>(control_->Done()) / static_cast<double>(units_));
    }
    double Units() const { return static_cast<double>(units_); }
    void Cancel() {
        if (control_ != nullptr) {
            control_->Cancel();
        }
    }

    // Waits for the command, commits what it drew and says how it ended: "done", "unchanged",
    // "cancelled", "memory", or the text of another failure.
    std::string Finish() {
        work_.Wait();
        const Outcome outcome = std::exchange(outcome_, Outcome::None);
        control_.reset();
        std::optional<PixelImage> drawn = std::exchange(drawn_, std::nullopt);
        // The square as the command would have left it goes, with its copy of the picture.
        Square pending = std::exchange(pending_, Square{});
        switch (outcome) {
        case Outcome::Done:
            square_ = std::move(pending);
            square_.Picture = std::move(*drawn);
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

    // Fills the labels' character cells into the picture and gives the labels, {text, x, y}
    // each, for the page to write; measure(text) gives a text's width in the page's font.
    val DrawLabels(val measure, int cellHeight) {
        PixelCanvas canvas(square_.Picture.Rows(), square_.Scale);
        canvas.SetBrushColor(square_.Brush);
        PageLabels labels(canvas, std::move(measure), cellHeight);
        DrawSquareLabels(labels, model_, square_);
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
    using Command = std::function<std::optional<PixelImage>(const Square&, StepControl&)>;

    bool StartRedraw(const std::function<void(Square&)>& change) {
        return Start(SquareCommand::Redraw,
                     [this](const Square& s, StepControl& c) {
                         return std::optional(Redraw(model_, s, c));
                     },
                     change);
    }

    bool Start(SquareCommand kind, Command command,
               const std::function<void(Square&)>& change = {}) {
        if (!work_.Finished() || outcome_ != Outcome::None) {
            return false;
        }
        units_ = CommandUnits(kind, model_);
        control_ = std::make_unique<StepControl>();
        control_->Observe(ObserveProgress, nullptr);
        if (cancelAt_ > 0) {
            control_->CancelAt(static_cast<std::uint64_t>(cancelAt_ * static_cast<double>(units_)));
        }
        try {
            pending_ = square_;
            if (change) {
                change(pending_);
            }
        } catch (const std::bad_alloc&) {
            outcome_ = Outcome::OutOfMemory;
            return true;
        }
        work_.Start([this, command = std::move(command)] {
            try {
                drawn_ = command(pending_, *control_);
                outcome_ = drawn_ ? Outcome::Done : Outcome::Unchanged;
            } catch (const StepCancelled&) {
                outcome_ = Outcome::Cancelled;
            } catch (const std::bad_alloc&) {
                outcome_ = Outcome::OutOfMemory;
            } catch (const std::exception& e) {
                failure_ = e.what();
                outcome_ = Outcome::Failed;
            }
        });
        return true;
    }

    Snowflake model_;
    Square square_;
    // The square as the running command leaves it, its picture aside.
    Square pending_;
    std::optional<PixelImage> drawn_;
    std::unique_ptr<StepControl> control_;
    std::uint64_t units_ = 0;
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
        .function("clearBeforeDraw", &Engine::ClearBeforeDraw)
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
        .function("units", &Engine::Units)
        .function("cancel", &Engine::Cancel)
        .function("finish", &Engine::Finish)
        .function("drawLabels", &Engine::DrawLabels)
        .function("pictureWidth", &Engine::PictureWidth)
        .function("pictureHeight", &Engine::PictureHeight)
        .function("pictureBytes", &Engine::PictureBytes)
        .class_function("availableMemory", &Engine::AvailableMemory)
        .class_function("setMemoryLimit", &Engine::SetMemoryLimit);
}
