#pragma once

#include "snowflake/snowflake.h"

#include <QString>
#include <cstdint>

namespace nivex {

// Side of the drawing square in pixels: the paint box's width.
extern std::uint16_t BoxSize;
// True: each drawing clears the square first; false: it draws over the previous generations.
extern bool ClearBeforeDraw;

// Start values of the globals and the model; draws nothing.
void InitSnowflake();

// The polyline from First, each point rounded to a pixel, then the two labels, on the paint
// box of Form1; clears the square first when ClearBeforeDraw is set.
void DrawSnowflake(const TVertex* First, std::uint16_t Number);

// Fills the square with the brush and frames it in the pen.
void ClearSquare();

// Clears the square whatever the mode, then draws the current generation.
void Redraw();

QString GenerationLabel(std::uint16_t number);
QString SidesLabel(std::uint64_t sidesPerEdge);

} // namespace nivex
