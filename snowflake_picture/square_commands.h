// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/snowflake.h"
#include "snowflake/step_control.h"
#include "snowflake_picture/picture_drawing.h"
#include "snowflake_picture/pixel_image.h"

#include <cstdint>
#include <optional>

namespace nivex {

// The drawing square as a front end keeps it beside the model: the picture that it shows, at
// the screen's resolution (Scale device pixels per logical one), the colours that it is drawn
// in, and the mode.
struct Square {
    std::uint16_t BoxSize = 0;
    double Scale = 1.0;
    PixelImage Picture;
    // The drawing colour, and the brush: the background.
    Pixel Pen = 0;
    Pixel Brush = 0;
    // True: each drawing clears the square first (mode Sans); false: it draws over the
    // previous generations (mode Avec).
    bool ClearBeforeDraw = true;
};

// The commands that change the model and the picture, each as one transaction that may run on
// a thread of its own: it draws into a copy of the square's picture and gives the copy, which
// the caller puts in the square, labels it and shows it. Cancelled through the control, it
// throws StepCancelled; failing, it throws; either way with the model as it was (the square
// is never touched). Each reports up to CommandUnits to the control.
//
// "Suivant": the next generation, drawn over the picture or on a cleared square by the mode.
// Throws std::bad_alloc, before any change, when the generation does not fit.
PixelImage DrawNextGeneration(Snowflake& model, const Square& square, StepControl& control);
// "Précédent": nothing at generation 1; otherwise the previous generation on a cleared square,
// whatever the mode.
std::optional<PixelImage> DrawPreviousGeneration(Snowflake& model, const Square& square,
                                                 StepControl& control);
// The current generation on a cleared square, whatever the mode: after a new colour, and on
// a new picture when the screen's resolution changed.
PixelImage Redraw(const Snowflake& model, const Square& square, StepControl& control);
// "Recommencer": the triangle again, drawn on a cleared square. Not to be taken back: the old
// list is gone once the triangle stands.
PixelImage Restart(Snowflake& model, const Square& square, StepControl& control);

enum class SquareCommand { Next, Previous, Redraw, Restart };
// The units of progress that a command reports, from the model as it is before it.
std::uint64_t CommandUnits(SquareCommand command, const Snowflake& model);

// The two labels of the model's generation over the square's picture, through the front end's
// text.
void DrawSquareLabels(LabelPainter& labels, const Snowflake& model, const Square& square);

} // namespace nivex
