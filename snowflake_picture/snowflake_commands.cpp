// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_picture/snowflake_commands.h"

namespace nivex {

namespace {

std::uint64_t Segments(const Snowflake& model) {
    return 3 * model.SidesPerEdge();
}

// DrawSnowflake of the model's list: the square cleared first in mode Sans.
void DrawGeneration(const Snowflake& model, SquareCanvas canvas, DrawingMode mode,
                    StepControl* control) {
    if (mode.ClearBeforeDraw) {
        ClearSquare(canvas.Pixels, mode.BoxSize);
    }
    DrawSnowflake(canvas, model, model.FirstVertex(), model.Generation(), mode.BoxSize, control);
}

// The drawing phase of a step, after its change of the model, which `undo` takes back when the
// drawing fails or is cancelled.
void DrawOrUndo(Snowflake& model, SquareCanvas canvas, DrawingMode mode, StepControl& control,
                void (Snowflake::*undo)() noexcept) {
    try {
        control.NextPhase();
        DrawGeneration(model, canvas, mode, &control);
    } catch (...) {
        (model.*undo)();
        throw;
    }
}

} // namespace

void Repaint(const Snowflake& model, SquareCanvas canvas, DrawingMode mode, StepControl* control) {
    ClearSquare(canvas.Pixels, mode.BoxSize);
    DrawGeneration(model, canvas, mode, control);
}

std::vector<StepPhase> RepaintPhases(const Snowflake& model) {
    return {{StepWork::Draw, Segments(model)}};
}

void NextGenerationCommand(Snowflake& model, SquareCanvas canvas, DrawingMode mode,
                           StepControl& control) {
    model.NextGeneration(control);
    DrawOrUndo(model, canvas, mode, control, &Snowflake::UndoNextGeneration);
}

std::vector<StepPhase> NextGenerationPhases(const Snowflake& model) {
    return {{StepWork::Refine, Segments(model)}, {StepWork::Draw, 4 * Segments(model)}};
}

void PreviousGenerationCommand(Snowflake& model, SquareCanvas canvas, std::uint16_t cleared,
                               DrawingMode mode, StepControl& control) {
    ClearSquare(canvas.Pixels, cleared);
    model.PreviousGeneration(control);
    DrawOrUndo(model, canvas, mode, control, &Snowflake::UndoPreviousGeneration);
}

std::vector<StepPhase> PreviousGenerationPhases(const Snowflake& model) {
    return {{StepWork::Coarsen, Segments(model) / 4}, {StepWork::Draw, Segments(model) / 4}};
}

void RestartCommand(Snowflake& model, SquareCanvas canvas, std::uint16_t side, DrawingMode mode,
                    StepControl& control) {
    // Drawn from a triangle of its own first: once the old list is gone it cannot come back.
    Snowflake triangle;
    triangle.BuildTriangle(side);
    Repaint(triangle, canvas, mode, &control);
    model.BuildTriangle(side);
}

std::vector<StepPhase> RestartPhases() {
    return {{StepWork::Draw, 3}};
}

} // namespace nivex
