// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's page reaches the core through this one class, from its worker: thin glue between the
// worker's messages and the core's square (snowflake_picture/nivex_square.h).
#include "extended/floating_environment.h"
#include "snowflake/available_memory.h"
#include "snowflake_picture/label_colour.h"
#include "snowflake_picture/picture_drawing.h"
#include "snowflake_picture/step_texts.h"
#include "snowflake_web/nivex_engine.h"

#include <algorithm>
#include <cmath>
#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/heap.h>
#include <exception>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

namespace nivex {
namespace {

using emscripten::val;

// Where the work holds the worker's only thread, the page hears of its progress from here.
EM_JS(void, ReportProgress, (double fraction), {
    if (Module['onProgress']) {
        Module['onProgress'](fraction);
    }
});

// A maximum below the module's own: a page that leaves room for others.
std::uint64_t memoryLimit = 0;

// What the limit leaves is the limit less what is already held: with a maximum of 2000, 1500
// available and a limit of 800, 500 are held and 300 remain. A limit at or below what is held
// gives 0, since the unsigned subtraction would wrap.
std::optional<std::uint64_t> MemoryUnderLimit() {
    const std::uint64_t maximum = emscripten_get_heap_max();
    // An unknown amount counts as nothing available, so the whole maximum is taken as held and the
    // answer is 0. The inner minimum keeps the subtraction from wrapping.
    const std::uint64_t held = maximum - std::min(SystemAvailableMemory().value_or(0), maximum);
    return memoryLimit > held ? memoryLimit - held : 0;
}

// The front end's text, as the page draws it: the worker measures in its canvas's font, the
// character cells are filled here, and the page writes the glyphs over them.
class PageLabels : public LabelPainter {
public:
    // The canvas is kept by reference and must outlive this object; DrawLabels makes both as
    // locals, the canvas first.
    PageLabels(PixelCanvas& canvas, val measure, int cellHeight)
        : canvas_(canvas), measure_(std::move(measure)), cellHeight_(cellHeight),
          drawn_(val::array()) {}

    int TextWidth(const std::string& text) override { return measure_(text).as<int>(); }
    // The cell is filled with whatever brush the canvas has at the time, so the brush must be set
    // before the labels are drawn. The text itself goes into the array with the position it was
    // given.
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

// Failed leaves the switch for the return after it, so that a value outside the enumeration is
// also told as a failure.
const char* KindOf(StepEnd kind) {
    switch (kind) {
    case StepEnd::Done:
        return "done";
    case StepEnd::Unchanged:
        return "unchanged";
    case StepEnd::Cancelled:
        return "cancelled";
    case StepEnd::OutOfMemory:
        return "memory";
    case StepEnd::Failed:
        break;
    }
    return "failed";
}

} // namespace

// A copy of the page's square, changed as the command asks; committed, it becomes the square.
class Engine::Draft final : public SquareDraft {
public:
    Draft(PageSquare& shown, PageSquare square) : shown_(shown), square_(std::move(square)) {}
    SquareCanvas Canvas() override {
        // The canvas is made over the draft's own picture, with the draft's scale and colours, so
        // that the drawing does not touch the shown square before Commit.
        pixels_ = PixelCanvas(square_.Picture.Rows(), square_.Scale);
        pixels_.SetPenColor(PagePixel(square_.Pen));
        pixels_.SetBrushColor(PagePixel(square_.Background));
        return {pixels_};
    }
    // Moves the square out, so a draft is committed at most once and not drawn on afterwards. A
    // draft destroyed without this call leaves the shown square as it was.
    void Commit() noexcept override { shown_ = std::move(square_); }

private:
    PageSquare& shown_;
    PageSquare square_;
    PixelCanvas pixels_;
};

// On the threads of the work: the page hears of the progress where the work holds its thread.
class Engine::ProgressReport final : public StepWatcher {
public:
    explicit ProgressReport(Engine& engine) : engine_(engine) {}
    void Added(StepControl&, std::uint64_t) noexcept override {
        // There is no step while the constructor or Restore builds the model, nor until Begin has
        // stored the one it made; progress in that time is not reported.
        if (SquareStep* step = engine_.step_.get()) {
            ReportProgress(step->Progress());
        }
    }

private:
    Engine& engine_;
};

// A failure to allocate the picture or build the model does not leave the constructor: its text is
// kept in failure_, and the page gets an object that it can ask.
Engine::Engine(int boxSize, double scale, int width, int height)
    : boxSize_(static_cast<std::uint16_t>(boxSize)), threads_(MostThreads()),
      report_(std::make_unique<ProgressReport>(*this)) {
    x87::SetUpThread();
    square_.SetThreadCount(threads_);
    square_.Watch(report_.get());
    shown_.Scale = scale;
    try {
        shown_.Picture = PixelImage(width, height, PagePixel(0xffffff));
        square_.Start(boxSize_);
    } catch (...) {
        failure_ = FailureText(std::current_exception());
    }
}

Engine::~Engine() {
    // The views' work uses this object and its model, so it must have ended before the members are
    // destroyed.
    HoldViews();
}

unsigned Engine::MostThreads() {
    // hardware_concurrency may give 0 when the number is unknown, which the lower bound turns into
    // 1.
    return std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(NIVEX_MOST_THREADS));
}

void Engine::SetThreads(int threads) {
    // Clamped while still signed: -1 becomes 1, where a conversion to unsigned first would have
    // made it a huge number and so the maximum. The count is kept here for the views and passed on
    // for the steps.
    threads_ = static_cast<unsigned>(std::clamp(threads, 1, static_cast<int>(MostThreads())));
    square_.SetThreadCount(threads_);
}

void Engine::Restore(int generation, unsigned pen, unsigned background, bool clear) {
    // The views read the model that is about to be rebuilt, so they are stopped first. The colours
    // and the clear setting are taken over only after the rebuild succeeds.
    HoldViews();
    try {
        square_.Rebuild(static_cast<std::uint16_t>(generation));
    } catch (...) {
        failure_ = FailureText(std::current_exception());
        return;
    }
    shown_.Pen = pen;
    shown_.Background = background;
    square_.SetClearBeforeDraw(clear);
}

bool Engine::Begin(const std::string& command, val details) {
    // Both checks are needed. A step stays in step_ until Finish, even when its work has ended,
    // and after Finish the work may still be giving back the memory of finished_, which is
    // destroyed below.
    if (!work_.Finished() || step_ != nullptr) {
        return false;
    }
    // The model is the command's from here on.
    HoldViews();
    finished_.reset();
    // The colours and the new size have no command of their own: they are a redraw of a changed
    // copy of the square.
    SquareCommand core = SquareCommand::Redraw;
    std::function<void(PageSquare&)> change;
    if (command == "next") {
        core = SquareCommand::Next;
    } else if (command == "previous") {
        core = SquareCommand::Previous;
    } else if (command == "restart") {
        core = SquareCommand::Restart;
    } else if (command == "repaint") {
        core = SquareCommand::Repaint;
    } else if (command == "drawingColour") {
        // Read into a plain number at once, so that the change holds no JavaScript value.
        const auto rgb = details["colour"].as<unsigned>();
        change = [rgb](PageSquare& s) { s.Pen = rgb; };
    } else if (command == "background") {
        const auto rgb = details["colour"].as<unsigned>();
        change = [rgb](PageSquare& s) { s.Background = rgb; };
    } else if (command == "resize") {
        // The square at another resolution: a new picture, white, drawn again.
        const double scale = details["scale"].as<double>();
        const int width = details["width"].as<int>();
        const int height = details["height"].as<int>();
        change = [=](PageSquare& s) {
            s.Scale = scale;
            s.Picture = PixelImage(width, height, PagePixel(0xffffff));
        };
    } else {
        return false;
    }
    // The function captures this call's locals by reference, so it may be used only until Begin
    // returns. It applies the change to a copy of the shown square; a step that is not committed
    // therefore loses the new colour or size along with the drawing.
    step_ = square_.Begin(core, boxSize_, [&] {
        PageSquare square = shown_;
        if (change) {
            change(square);
        }
        return std::make_unique<Draft>(shown_, std::move(square));
    });
    // False tells the page that no step is pending, so there is nothing to run or finish.
    return step_ != nullptr;
}

std::string Engine::StepText() const {
    return step_ != nullptr ? step_->Text() : std::string();
}

bool Engine::Cancellable() const {
    return step_ != nullptr && step_->Cancellable();
}

void Engine::Run() {
    // A step without work is left to Finish, whose wait then returns at once.
    if (step_ == nullptr || !step_->HasWork()) {
        return;
    }
    try {
        // The work has a plain pointer while step_ keeps the ownership, so step_ must not be
        // released before the work ends; Finish waits for that first.
        work_.Start([step = step_.get()] { step->Work(); });
    } catch (...) {
        // The exception is stored in the step, so that the page learns of it from Finish like the
        // end of any other step.
        step_->Fail(std::current_exception());
    }
}

double Engine::Progress() {
    return step_ != nullptr ? step_->Progress() : 0.0;
}

void Engine::Cancel() {
    if (step_ != nullptr) {
        // The step stays in place after this request; Finish is still needed to collect its
        // outcome and clear the way for the next command.
        step_->Cancel();
    }
}

val Engine::Finish() {
    // The step's outcome may be read only once its work has ended, so this blocks if the page
    // calls before finished() is true.
    work_.Wait();
    val outcome = val::object();
    if (step_ == nullptr) {
        outcome.set("kind", "unchanged");
        outcome.set("text", "");
        return outcome;
    }
    const StepOutcome ended = step_->Finish();
    // Moving the step empties step_, which lets the next command begin, and keeps the object alive
    // for GiveBack.
    finished_ = std::move(step_);
    outcome.set("kind", KindOf(ended.Kind));
    outcome.set("text", ended.Text);
    return outcome;
}

bool Engine::GivesBack() const {
    return work_.Finished() && finished_ != nullptr && finished_->GivesBack();
}

void Engine::GiveBack() {
    if (!GivesBack()) {
        return;
    }
    try {
        // finished_ keeps the ownership during this work too; Begin refuses new commands until it
        // has ended, and only then destroys the step.
        work_.Start([step = finished_.get()] { step->GiveBack(); });
    } catch (...) {
        // Without a thread of its own, here.
        finished_->GiveBack();
    }
}

val Engine::Settings() const {
    // The pen, background, scale and size are those of the last committed square, so during a
    // resize the page still reads the old ones.
    val settings = val::object();
    settings.set("pen", shown_.Pen);
    settings.set("background", shown_.Background);
    settings.set("clear", square_.ClearBeforeDraw());
    settings.set("scale", shown_.Scale);
    settings.set("width", shown_.Picture.Width());
    settings.set("height", shown_.Picture.Height());
    return settings;
}

val Engine::DrawLabels(val measure, int cellHeight) {
    PixelCanvas canvas(shown_.Picture.Rows(), shown_.Scale);
    // Must come before the labels are drawn, because their cells are filled with this brush,
    // straight into the shown picture.
    canvas.SetBrushColor(PagePixel(shown_.Background));
    PageLabels labels(canvas, std::move(measure), cellHeight);
    square_.DrawLabels(labels);
    return labels.Drawn();
}

unsigned Engine::LabelColour(unsigned text) const {
    return LabelColourOn(text, shown_.Background);
}

val Engine::PictureBytes() {
    // The view refers to the module's memory without copying it. It holds only as long as the
    // picture is not replaced and the memory does not grow, so the page should take its copy
    // before the next command.
    return val(emscripten::typed_memory_view(
        shown_.Picture.Bytes(), reinterpret_cast<unsigned char*>(shown_.Picture.Data())));
}

void Engine::HoldViews() {
    // The order matters: the cancel makes the wait short, and the wait makes it allowed to read
    // what the view's thread wrote. There is no control before the first view.
    if (viewControl_ != nullptr) {
        viewControl_->Cancel();
    }
    views_.Wait();
    // A measure that ended is still the measure of its generation; a picture of the loupe is
    // of the generation that goes.
    KeepMeasured();
    loupeDone_ = false;
}

void Engine::StartView(std::function<void(StepControl&)> work, std::string& failure) {
    // A fresh control for each view, since a cancelled one would stop the next at once. This
    // destroys the former control, which a running view would still be using, so callers check
    // first that none runs.
    viewControl_ = std::make_unique<StepControl>();
    // Cleared before the start, because the work itself may write a failure into the same string.
    failure.clear();
    try {
        views_.Start([work = std::move(work), control = viewControl_.get()] { work(*control); });
    } catch (...) {
        // A thread that cannot start: the view says why.
        failure = FailureText(std::current_exception());
    }
}

void Engine::KeepMeasured() {
    // Finished is asked first: its acquiring load makes the other thread's write of measured_
    // visible, and before that the value must not be touched. The reset keeps a result from being
    // stored twice.
    if (views_.Finished() && measured_) {
        measures_.Keep(*measured_);
        measured_.reset();
    }
}

bool Engine::StartMeasure() {
    // A generation already in the table is not measured again.
    if (Busy() || measures_.Find(square_.Model()) != nullptr) {
        return false;
    }
    measured_.reset();
    // The thread count is copied, so SetThreads does not disturb a running measure. The model is
    // only referred to, which is why commands hold the views before they change it. A cancelled
    // measure leaves measured_ empty and is not a failure.
    StartView([this, &model = square_.Model(), threads = threads_](StepControl& control) {
        try {
            measured_ = MeasureGeneration(model, threads, &control);
        } catch (const StepCancelled&) {
        } catch (...) {
            measureFailure_ = FailureText(std::current_exception());
        }
    }, measureFailure_);
    return true;
}

val Engine::Measures() {
    // Takes in a measure that has just ended, so that it already appears in the rows below.
    KeepMeasured();
    val columns = val::array();
    for (std::size_t c = 0; c < MeasureColumnCount; ++c) {
        columns.call<void>("push", MeasureColumnTitle(static_cast<MeasureColumn>(c)));
    }
    val rows = val::array();
    for (const GenerationMeasures& m : measures_.Rows()) {
        // A row whose generation is 0 is left out, so the page goes by each row's generation and
        // not by its position.
        if (m.Generation == 0) {
            continue;
        }
        val cells = val::array();
        for (std::size_t c = 0; c < MeasureColumnCount; ++c) {
            cells.call<void>("push", MeasureCell(m, static_cast<MeasureColumn>(c)));
        }
        val row = val::object();
        row.set("generation", m.Generation);
        row.set("cells", cells);
        row.set("summary", MeasureSummary(m));
        rows.call<void>("push", row);
    }
    val points = val::array();
    for (const MeasurePlotPoint& p : MeasurePlot(measures_)) {
        val point = val::object();
        point.set("generation", p.Generation);
        point.set("perimeter", p.Perimeter);
        point.set("area", p.Area);
        points.call<void>("push", point);
    }
    val plot = val::object();
    plot.set("title", MeasurePlotTitle());
    plot.set("description", MeasurePlotDescription());
    plot.set("perimeterName", MeasurePlotPerimeterName());
    plot.set("areaName", MeasurePlotAreaName());
    plot.set("boundName", MeasurePlotBoundName());
    plot.set("bound", AreaBound().ToDouble());
    plot.set("points", points);
    // The model is read only between the commands.
    const bool quiet = step_ == nullptr && work_.Finished();
    // While a command is pending its thread may be changing the model, so the page gets generation
    // 0 and no measuring text instead.
    const std::uint16_t generation = quiet ? square_.Model().Generation() : 0;
    val measures = val::object();
    measures.set("columns", columns);
    measures.set("rows", rows);
    measures.set("plot", plot);
    measures.set("generation", generation);
    measures.set("measured", quiet && measures_.Find(square_.Model()) != nullptr);
    measures.set("measuringText", quiet ? MeasuringText(generation) : std::string());
    // The view's thread writes this string, so it is read only after that work has ended.
    measures.set("failure", views_.Finished() ? measureFailure_ : std::string());
    return measures;
}

void Engine::FitLoupe(int width, int height, double scale, val known) {
    if (!loupe_) {
        // The saved state counts only when the loupe is first made. The loupe starts at its saved
        // size, takes the magnification and then the origin, and is resized below only if the
        // page's size or scale now differs.
        if (known.isNull() || known.isUndefined()) {
            loupe_.emplace(boxSize_, width, height, scale);
        } else {
            loupe_.emplace(boxSize_, known["width"].as<int>(), known["height"].as<int>(),
                           known["scale"].as<double>());
            loupe_->SetMagnification(known["magnification"].as<int>(), 0, 0);
            loupe_->SetOrigin(std::llround(known["left"].as<double>()),
                              std::llround(known["top"].as<double>()));
        }
    }
    if (loupe_->Width() != width || loupe_->Height() != height || loupe_->DeviceScale() != scale) {
        loupe_->Resize(width, height, scale);
    }
}

void Engine::ZoomLoupe(int steps, double x, double y) {
    if (loupe_) {
        loupe_->Zoom(steps, x, y);
    }
}

void Engine::PanLoupe(double dx, double dy) {
    if (loupe_) {
        // Rounded to whole numbers, halves away from zero: 2.5 moves by 3 and 0.4 not at all.
        loupe_->Pan(std::llround(dx), std::llround(dy));
    }
}

val Engine::StateOf(const LoupeView& view, std::uint16_t generation) const {
    val state = val::object();
    state.set("width", view.Width());
    state.set("height", view.Height());
    state.set("scale", view.DeviceScale());
    state.set("magnification", view.Magnification());
    // Sent as doubles, JavaScript's own number type, which hold whole numbers exactly up to 2^53.
    // FitLoupe reads these same names back from a saved state.
    state.set("left", static_cast<double>(view.Left()));
    state.set("top", static_cast<double>(view.Top()));
    state.set("magnificationText", view.MagnificationText());
    state.set("shownText", view.ShownGenerationText(generation));
    state.set("generation", generation);
    return state;
}

val Engine::LoupeState() {
    if (!loupe_ || step_ != nullptr || !work_.Finished()) {
        return val::null();
    }
    return StateOf(*loupe_, square_.Model().Generation());
}

bool Engine::StartLoupe(unsigned outside) {
    if (!loupe_ || Busy()) {
        return false;
    }
    // The user may zoom or pan while the drawing runs, so the view and generation it was started
    // with are kept to describe the finished picture.
    loupeDrawn_ = *loupe_;
    loupeGeneration_ = square_.Model().Generation();
    loupeDone_ = false;
    StartView([this, &model = square_.Model(), view = *loupe_, pen = PagePixel(shown_.Pen),
               brush = PagePixel(shown_.Background), outsidePixel = PagePixel(outside),
               threads = threads_](StepControl& control) {
        try {
            // Drawn into a local picture that is moved out only when complete, so a cancelled or
            // failed drawing never shows half done.
            PixelImage picture(view.Width(), view.Height(), outsidePixel);
            PixelCanvas canvas(picture.Rows());
            canvas.SetPenColor(pen);
            canvas.SetBrushColor(brush);
            DrawLoupe(canvas, view, model, {outsidePixel}, threads, &control);
            loupePicture_ = std::move(picture);
            loupeDone_ = true;
        } catch (const StepCancelled&) {
        } catch (...) {
            loupeFailure_ = FailureText(std::current_exception());
        }
    }, loupeFailure_);
    return true;
}

val Engine::LoupePicture() {
    // Null while a view is running, and also once the result has been collected: loupeDrawn_ is
    // reset below, so a picture or a failure is handed out once.
    if (!views_.Finished() || !loupeDrawn_) {
        return val::null();
    }
    val picture = val::object();
    if (loupeDone_) {
        picture.set("state", StateOf(*loupeDrawn_, loupeGeneration_));
        // Again a view without a copy, good until the next finished drawing replaces loupePicture_
        // or the memory grows.
        picture.set("bytes", val(emscripten::typed_memory_view(
                                 loupePicture_.Bytes(),
                                 reinterpret_cast<unsigned char*>(loupePicture_.Data()))));
    } else if (!loupeFailure_.empty()) {
        picture.set("failure", loupeFailure_);
    } else {
        picture = val::null();
    }
    loupeDrawn_.reset();
    loupeDone_ = false;
    return picture;
}

double Engine::AvailableMemory() {
    // Qualified because the member function of the same name would otherwise hide the one of the
    // namespace. An unknown amount goes to the page as -1.
    const auto available = nivex::AvailableMemory();
    return available ? static_cast<double>(*available) : -1.0;
}

void Engine::SetMemoryLimit(double bytes) {
    const double most = static_cast<double>(emscripten_get_heap_max());
    // The cap comes before the conversion, so that an infinite or huge number does not overflow
    // the integer. Zero, a negative number or NaN removes the limit, and with it the probe.
    memoryLimit = bytes > 0 ? static_cast<std::uint64_t>(std::min(bytes, most)) : 0;
    SetMemoryProbe(memoryLimit != 0 ? MemoryUnderLimit : nullptr);
}

} // namespace nivex

EMSCRIPTEN_BINDINGS(nivex_engine) {
    using nivex::Engine;
    // A command from the page goes through begin, run, then finished and progress until the work
    // ends, then finish, and giveBack if givesBack says so. The class functions need no instance,
    // so the memory limit can be set before an engine is made.
    emscripten::class_<Engine>("Engine")
        .constructor<int, double, int, int>()
        .function("failure", &Engine::Failure)
        .function("threads", &Engine::Threads)
        .function("setThreads", &Engine::SetThreads)
        .function("generation", &Engine::Generation)
        .function("sides", &Engine::Sides)
        .function("description", &Engine::Description)
        .function("setClearBeforeDraw", &Engine::SetClearBeforeDraw)
        .function("restore", &Engine::Restore)
        .function("begin", &Engine::Begin)
        .function("stepText", &Engine::StepText)
        .function("cancellable", &Engine::Cancellable)
        .function("run", &Engine::Run)
        .function("finished", &Engine::Finished)
        .function("progress", &Engine::Progress)
        .function("cancel", &Engine::Cancel)
        .function("finish", &Engine::Finish)
        .function("givesBack", &Engine::GivesBack)
        .function("giveBack", &Engine::GiveBack)
        .function("settings", &Engine::Settings)
        .function("drawLabels", &Engine::DrawLabels)
        .function("labelColour", &Engine::LabelColour)
        .function("pictureWidth", &Engine::PictureWidth)
        .function("pictureHeight", &Engine::PictureHeight)
        .function("pictureBytes", &Engine::PictureBytes)
        .class_function("mostThreads", &Engine::MostThreads)
        .function("measures", &Engine::Measures)
        .function("startMeasure", &Engine::StartMeasure)
        .function("fitLoupe", &Engine::FitLoupe)
        .function("zoomLoupe", &Engine::ZoomLoupe)
        .function("panLoupe", &Engine::PanLoupe)
        .function("loupeState", &Engine::LoupeState)
        .function("startLoupe", &Engine::StartLoupe)
        .function("loupePicture", &Engine::LoupePicture)
        .function("viewsFinished", &Engine::ViewsFinished)
        .function("holdViews", &Engine::HoldViews)
        .class_function("availableMemory", &Engine::AvailableMemory)
        .class_function("setMemoryLimit", &Engine::SetMemoryLimit);
}
