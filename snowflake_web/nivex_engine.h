// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/step_control.h"
#include "snowflake_picture/loupe.h"
#include "snowflake_picture/nivex_square.h"
#include "snowflake_picture/pixel_image.h"
#include "snowflake_picture/snowflake_measures.h"
#include "snowflake_web/aside_work.h"
#include "snowflake_web/page_pixel.h"

#include <cstdint>
#include <emscripten/val.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nivex {

// The square as the page shows it: its picture at the screen's resolution, and its colours,
// 0xRRGGBB.
struct PageSquare {
    PixelImage Picture;
    double Scale = 1.0;
    std::uint32_t Pen = 0xff0000;
    std::uint32_t Background = 0xffffff;
};

// The page's way into the core, from its worker: the core's square and its steps, the page's
// picture, and the work beside the worker's thread. No rule of the program lives here: each
// command begins as the core's step, runs aside, and ends with the core's outcome, a kind and
// a text.
class Engine {
public:
    // The triangle, as the program starts; a start that fails (a memory limit too low for it)
    // is told by Failure.
    Engine(int boxSize, double scale, int width, int height);
    ~Engine();

    // What kept the square from starting or from being restored, in the core's words; empty
    // while it has not failed.
    std::string Failure() const { return failure_; }

    unsigned Threads() const { return threads_; }
    // Fewer threads than the browser gives: bounded to 1 and to the most that the engine has
    // workers for (MostThreads).
    void SetThreads(int threads);
    // The threads that a step may use at most: the browser's processors, as many as the
    // engine's workers, which start with it.
    static unsigned MostThreads();
    int Generation() const { return square_.Model().Generation(); }
    double Sides() const { return static_cast<double>(3 * square_.Model().SidesPerEdge()); }
    std::string Description() const { return square_.Description(); }
    void SetClearBeforeDraw(bool clear) { square_.SetClearBeforeDraw(clear); }
    // The square as it was at that generation, in those colours and that mode: the page puts
    // the picture back through PictureBytes. Told by Failure where it cannot be built again.
    void Restore(int generation, unsigned pen, unsigned background, bool clear);

    // Begins a command, named as the worker's protocol names it, with its details ({colour},
    // or {scale, width, height}); false while another one is open.
    bool Begin(const std::string& command, emscripten::val details);
    // The dialog's text of the command begun, and whether it can be cancelled.
    std::string StepText() const;
    bool Cancellable() const;
    // Starts its work beside the worker's thread, or runs it here where there are no threads.
    void Run();
    bool Finished() const { return work_.Finished(); }
    // The share of its work done, 0 to 1; never back.
    double Progress();
    void Cancel();
    // Once finished: {kind, text}, the kind done, unchanged, cancelled, memory or failed, the
    // text what the box says; the picture committed when done.
    emscripten::val Finish();
    // Whether the command finished has storage to give back that the generation it left does
    // not use; GiveBack starts giving it back beside the worker's thread, done once Finished.
    bool GivesBack() const;
    void GiveBack();

    // The square's settings as committed: {pen, background, clear, scale, width, height}.
    emscripten::val Settings() const;

    // Fills the labels' character cells into the picture and gives the labels, {text, x, y}
    // each, for the page to write; measure(text) gives a text's width in the page's font.
    emscripten::val DrawLabels(emscripten::val measure, int cellHeight);
    // The colour to write the labels in, 0xRRGGBB, on the square's background, the page's text
    // colour being `text`: the core's rule, the window's.
    unsigned LabelColour(unsigned text) const;
    int PictureWidth() const { return shown_.Picture.Width(); }
    int PictureHeight() const { return shown_.Picture.Height(); }
    // A view of the picture's bytes, R, G, B and A each pixel, valid until the next command.
    emscripten::val PictureBytes();

    // What a step may still have, -1 when nothing is known.
    static double AvailableMemory();
    // The module's maximum as the page sees it: its own, or a lower one (0, or anything not
    // above 0: its own); never above its own.
    static void SetMemoryLimit(double bytes);

    // The views beside the square, the panels Mesures and Loupe (snowflake_measures.h,
    // loupe.h): their work runs beside the worker's thread between the commands, one piece at a
    // time, on every thread; Begin stops the one under way and waits for it, a moment, before a
    // command changes the model. Where there are no threads it runs at once.

    // The measures of every generation reached, as the panel shows them: {columns, rows:
    // [{generation, cells, summary}], plot: {title, description, perimeterName, areaName,
    // boundName, bound, points: [{generation, perimeter, area}]}, generation (shown), measured
    // (whether the table holds it), measuringText, failure}. Keeps a measure that has ended
    // first.
    emscripten::val Measures();
    // Starts measuring the generation shown when the table lacks it: false when the table has
    // it, or while a command or a view's work is under way.
    bool StartMeasure();

    // The loupe's view, for the page's canvas of width x height device pixels at that scale;
    // `known`, the view that the page had last ({width, height, scale, magnification, left,
    // top}, or null), is taken by an engine that has none yet: one that took over from another.
    void FitLoupe(int width, int height, double scale, emscripten::val known);
    // The gestures: steps along the magnifications about the view's device pixel (x, y), and a
    // move of the picture by (dx, dy) device pixels.
    void ZoomLoupe(int steps, double x, double y);
    void PanLoupe(double dx, double dy);
    // {width, height, scale, magnification, left, top, magnificationText, shownText,
    // generation}: the view, and the core's texts for it at the generation shown.
    emscripten::val LoupeState();
    // Starts drawing the view in the square's colours, `outside` (0xRRGGBB) around the square:
    // false without a view, or while a command or a view's work is under way.
    bool StartLoupe(unsigned outside);
    // Once a drawing has ended, what it drew: {state, bytes (R, G, B, A, valid until the next
    // drawing)}, state as LoupeState for the view and generation drawn; {failure} for a drawing
    // that failed; null for one stopped, or none. Once per drawing.
    emscripten::val LoupePicture();

    bool ViewsFinished() const { return views_.Finished(); }
    // Stops the view's work under way, if any, and waits for it.
    void HoldViews();

    // The core, and the step begun, for what watches the steps.
    NivexSquare& Square() { return square_; }
    SquareStep* Step() { return step_.get(); }

private:
    class Draft;
    class ProgressReport;

    // Whether a command is open or a view's work runs: no view's work starts then.
    bool Busy() const { return step_ != nullptr || !work_.Finished() || !views_.Finished(); }
    // Starts a view's work with a control of its own, which HoldViews cancels.
    void StartView(std::function<void(StepControl&)> work, std::string& failure);
    void KeepMeasured();
    emscripten::val StateOf(const LoupeView& view, std::uint16_t generation) const;

    std::uint16_t boxSize_;
    unsigned threads_;
    std::string failure_;
    NivexSquare square_;
    PageSquare shown_;
    std::unique_ptr<ProgressReport> report_;
    std::unique_ptr<SquareStep> step_;
    // The command finished last, until what it gives back has gone.
    std::unique_ptr<SquareStep> finished_;
    AsideWork work_;

    MeasuresTable measures_;
    std::optional<LoupeView> loupe_;
    // What the view's work under way leaves, read once it has ended: the measure, or the
    // loupe's picture with the view and generation that it shows; the text of a failure.
    std::unique_ptr<StepControl> viewControl_;
    std::optional<GenerationMeasures> measured_;
    PixelImage loupePicture_;
    std::optional<LoupeView> loupeDrawn_;
    std::uint16_t loupeGeneration_ = 0;
    bool loupeDone_ = false;
    std::string measureFailure_;
    std::string loupeFailure_;
    // Last: the work goes before what it uses.
    AsideWork views_;
};

} // namespace nivex
