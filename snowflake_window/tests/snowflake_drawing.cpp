// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/tests/snowflake_drawing.h"

#include "snowflake_picture/picture_drawing.h"

namespace nivex {

void ClearSquare(TCanvas& canvas, std::uint16_t boxSize) {
    // Passing the pixels instead of the canvas selects the picture's overload, so this does not
    // call itself.
    ClearSquare(canvas.Pixels(), boxSize);
}

void DrawSnowflake(TCanvas& canvas, const Snowflake& model, const TVertex* First,
                   std::uint16_t Number, std::uint16_t boxSize, StepControl* control) {
    // The control goes on as it came, null included, and a StepCancelled passes through to the
    // caller.
    DrawSnowflake(canvas.Square(), model, First, Number, boxSize, control);
}

} // namespace nivex
