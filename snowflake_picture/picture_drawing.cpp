// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_picture/picture_drawing.h"

#include "snowflake_picture/pixel_rounding.h"

namespace nivex {

namespace {

// Segments between two looks at the control.
constexpr std::uint64_t ChunkSegments = 1 << 16;

} // namespace

void ClearSquare(PixelCanvas& canvas, std::uint16_t boxSize) {
    canvas.Rectangle(0, 0, boxSize, boxSize);
}

std::string GenerationLabel(std::uint16_t number) {
    return "Génération : " + std::to_string(number) + "     ";
}

std::string SidesLabel(std::uint64_t sidesPerEdge) {
    return "Nombre de côtés : " + std::to_string(3 * sidesPerEdge) + "     ";
}

void DrawPolyline(PixelCanvas& canvas, const TVertex* first, StepControl* control) {
    // The same rounding at any scale, of the scaled coordinates; at 1 they are the coordinates.
    const double scale = canvas.Scale();
    PixelPoint last = PixelPoint::Round(first->X * scale, first->Y * scale);
    canvas.MoveTo(last.X(), last.Y());
    std::uint64_t uncounted = 0;
    for (const TVertex* v = first->Next; v != nullptr; v = v->Next) {
        // Far more segments than pixels at high generations: a line from a point to itself
        // draws nothing under the end-pixel rule and leaves the current point where it is.
        const PixelPoint p = PixelPoint::Round(v->X * scale, v->Y * scale);
        if (p != last) {
            canvas.LineTo(p.X(), p.Y());
            last = p;
        }
        if (control != nullptr && ++uncounted == ChunkSegments) {
            control->Add(uncounted);
            uncounted = 0;
            if (control->Cancelled()) {
                throw StepCancelled();
            }
        }
    }
    if (control != nullptr) {
        control->Add(uncounted);
    }
}

void DrawLabels(LabelPainter& labels, std::uint16_t Number, std::uint64_t sidesPerEdge,
                std::uint16_t boxSize) {
    // Signed, as the positions may fall left of the square in a tiny one.
    const std::int32_t labelY = std::int32_t{boxSize} - 20;
    labels.TextOut(20, labelY, GenerationLabel(Number));
    const std::string sides = SidesLabel(sidesPerEdge);
    labels.TextOut(std::int32_t{boxSize} - 15 - labels.TextWidth(sides), labelY, sides);
}

void DrawSnowflake(SquareCanvas canvas, const Snowflake& model, const TVertex* First,
                   std::uint16_t Number, std::uint16_t boxSize, StepControl* control) {
    DrawPolyline(canvas.Pixels, First, control);
    if (canvas.Labels != nullptr) {
        DrawLabels(*canvas.Labels, Number, model.SidesPerEdge(), boxSize);
    }
}

} // namespace nivex
