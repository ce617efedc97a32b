// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/snowflake.h"
#include "snowflake/step_control.h"
#include "snowflake_picture/picture_drawing.h"

#include <cstdint>
#include <vector>

namespace nivex {

// Nivex's commands on the model and a square, each from its change of the model to the last
// pixel drawn, on whichever thread runs it, for the window and the page alike. They report their
// work to the control, phase by phase as their Phases list it, and stop when it is cancelled.
// Each is all or nothing for the model: on any exception it takes its change back before the
// exception leaves, and the square, drawn in part, is the caller's to drop.

// How a front end draws: the side of the square, and whether a drawing clears it first.
struct DrawingMode {
    std::uint16_t BoxSize;
    bool ClearBeforeDraw;
};

// The platform's repaint, and Redraw: the square cleared whatever the mode, then the current
// generation and its labels.
void Repaint(const Snowflake& model, SquareCanvas canvas, DrawingMode mode, StepControl* control);
std::vector<StepPhase> RepaintPhases(const Snowflake& model);

// "Suivant": one generation further, drawn over the picture, or alone in mode Sans.
void NextGenerationCommand(Snowflake& model, SquareCanvas canvas, DrawingMode mode,
                           StepControl& control);
std::vector<StepPhase> NextGenerationPhases(const Snowflake& model);

// "Précédent" from generation 2 on: the square of side `cleared` cleared whatever the mode, then
// the generation before, drawn alone.
void PreviousGenerationCommand(Snowflake& model, SquareCanvas canvas, std::uint16_t cleared,
                               DrawingMode mode, StepControl& control);
std::vector<StepPhase> PreviousGenerationPhases(const Snowflake& model);

// "Recommncer": the triangle for the side `side`, drawn alone. Giving back the old list's storage
// is its long part, and cannot be stopped.
void RestartCommand(Snowflake& model, SquareCanvas canvas, std::uint16_t side, DrawingMode mode,
                    StepControl& control);
std::vector<StepPhase> RestartPhases();

} // namespace nivex
