// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/snowflake.h"
#include "snowflake/step_control.h"
#include "snowflake_picture/pixel_canvas.h"

#include <cstdint>
#include <string>

namespace nivex {

// Text is the front end's own: its font gives the width of a text, and it draws the text with
// its character cells filled opaque. Texts are UTF-8.
class LabelPainter {
public:
    virtual int TextWidth(const std::string& text) = 0;
    // (x, y) is the top left of the first character cell, in logical pixels.
    virtual void TextOut(int x, int y, const std::string& text) = 0;

protected:
    ~LabelPainter() = default;
};

// Fills the square of side boxSize with the brush and frames it in the pen.
void ClearSquare(PixelCanvas& canvas, std::uint16_t boxSize);

// The polyline from first, each point rounded to a pixel of the canvas. With a control, reports
// each segment drawn to it, and throws StepCancelled when it is cancelled meanwhile.
void DrawPolyline(PixelCanvas& canvas, const TVertex* first, StepControl* control = nullptr);

// Where a front end draws the square: its pixels, and its text for the labels, or none where
// the front end writes them itself once the drawing is done.
struct SquareCanvas {
    PixelCanvas& Pixels;
    LabelPainter* Labels = nullptr;
};

// The two labels at the foot of the square: the generation Number and the sides of the model's
// generation.
void DrawLabels(LabelPainter& labels, std::uint16_t Number, std::uint64_t sidesPerEdge,
                std::uint16_t boxSize);

// The polyline from First, then the two labels of the model's generation Number over it.
void DrawSnowflake(SquareCanvas canvas, const Snowflake& model, const TVertex* First,
                   std::uint16_t Number, std::uint16_t boxSize, StepControl* control = nullptr);

std::string GenerationLabel(std::uint16_t number);
std::string SidesLabel(std::uint64_t sidesPerEdge);

} // namespace nivex
