// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/snowflake.h"
#include "snowflake/step_control.h"
#include "snowflake_window/canvas.h"

#include <cstdint>

namespace nivex {

// The picture's drawing on the window's canvas, its labels in Qt's fonts; the labels' texts are
// the picture's GenerationLabel and SidesLabel.

// Fills the square of side boxSize with the brush and frames it in the pen.
void ClearSquare(TCanvas& canvas, std::uint16_t boxSize);

// The polyline from First, each point rounded to a pixel of the canvas, then the two labels of
// the model's generation Number and its sides at the foot of the square. With a control, reports
// each segment drawn to it, and throws StepCancelled when it is cancelled meanwhile.
void DrawSnowflake(TCanvas& canvas, const Snowflake& model, const TVertex* First,
                   std::uint16_t Number, std::uint16_t boxSize, StepControl* control = nullptr);

} // namespace nivex
