// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_picture/square_commands.h"

namespace nivex {

namespace {

// The square's picture to draw into, in its colours.
struct Draft {
    // Canvas draws into this copy's rows, not the square's, so a drawing that fails leaves the
    // square's picture as it was.
    explicit Draft(const Square& square)
        : Picture(square.Picture), Canvas(Picture.Rows(), square.Scale) {
        Canvas.SetPenColor(square.Pen);
        Canvas.SetBrushColor(square.Brush);
    }
    // A copied Canvas would still point into the first draft's pixels.
    Draft(const Draft&) = delete;
    Draft& operator=(const Draft&) = delete;

    // Declared before Canvas, whose initializer takes the rows of the finished copy.
    PixelImage Picture;
    PixelCanvas Canvas;
};

void DrawCurrentGeneration(Draft& draft, const Snowflake& model, const Square& square,
                           StepControl& control) {
    if (square.ClearBeforeDraw) {
        ClearSquare(draft.Canvas, square.BoxSize);
    }
    DrawPolyline(draft.Canvas, model.FirstVertex(), &control);
}

} // namespace

PixelImage DrawNextGeneration(Snowflake& model, const Square& square, StepControl& control) {
    // Copied before the model changes: when there is no memory for the copy, there is nothing to
    // undo.
    Draft draft(square);
    // Outside the try, so that the handler takes back only a generation that was completed.
    model.NextGeneration(control);
    try {
        DrawCurrentGeneration(draft, model, square, control);
    } catch (...) {
        model.UndoNextGeneration();
        throw;
    }
    // A member of a local is not moved by itself on return; without std::move all its pixels would
    // be copied.
    return std::move(draft.Picture);
}

std::optional<PixelImage> DrawPreviousGeneration(Snowflake& model, const Square& square,
                                                 StepControl& control) {
    if (model.Generation() == 1) {
        return std::nullopt;
    }
    Draft draft(square);
    // Needed in mode Avec too, where the later generation would otherwise stay visible under the
    // earlier one.
    ClearSquare(draft.Canvas, square.BoxSize);
    // Runs without the control, so only the drawing after it reports units: a quarter of the
    // present segments, as CommandUnits counts.
    model.PreviousGeneration();
    try {
        DrawCurrentGeneration(draft, model, square, control);
    } catch (...) {
        // The step back kept the vertices that it took out, where they were.
        model.NextGeneration();
        throw;
    }
    return std::move(draft.Picture);
}

PixelImage Redraw(const Snowflake& model, const Square& square, StepControl& control) {
    Draft draft(square);
    ClearSquare(draft.Canvas, square.BoxSize);
    DrawCurrentGeneration(draft, model, square, control);
    return std::move(draft.Picture);
}

PixelImage Restart(Snowflake& model, const Square& square, StepControl& control) {
    model.BuildTriangle(square.BoxSize);
    return Redraw(model, square, control);
}

// At generation 2 an edge has 4 sides, so there are 12 segments: Next gives 12 + 48 = 60 and
// Previous 3.
std::uint64_t CommandUnits(SquareCommand command, const Snowflake& model) {
    const std::uint64_t segments = 3 * model.SidesPerEdge();
    switch (command) {
    case SquareCommand::Next:
        // Refining the segments, then drawing four times as many.
        return 5 * segments;
    case SquareCommand::Previous:
        // At generation 1 the division gives 3 / 4 = 0, which fits a command that does nothing
        // there.
        return segments / 4;
    case SquareCommand::Redraw:
        return segments;
    case SquareCommand::Restart:
        return 3;
    }
    // Reached only by a value outside the enumerators; with no default label, a compiler can still
    // warn of one left out of the switch.
    return 0;
}

void DrawSquareLabels(LabelPainter& labels, const Snowflake& model, const Square& square) {
    DrawLabels(labels, model.Generation(), model.SidesPerEdge(), square.BoxSize);
}

} // namespace nivex
