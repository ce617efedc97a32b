// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/snowflake_drawing.h"

#include "snowflake_window/pixel_rounding.h"

namespace nivex {

void ClearSquare(TCanvas& canvas, std::uint16_t boxSize) {
    canvas.Rectangle(0, 0, boxSize, boxSize);
}

QString GenerationLabel(std::uint16_t number) {
    return QStringLiteral("Génération : %1     ").arg(number);
}

QString SidesLabel(std::uint64_t sidesPerEdge) {
    return QStringLiteral("Nombre de côtés : %1     ").arg(3 * sidesPerEdge);
}

namespace {

// Segments between two looks at the control.
constexpr std::uint64_t ChunkSegments = 1 << 16;

} // namespace

void DrawSnowflake(TCanvas& canvas, const Snowflake& model, const TVertex* First,
                   std::uint16_t Number, std::uint16_t boxSize, StepControl* control) {
    // The same rounding at any scale, of the scaled coordinates; at 1 they are the coordinates.
    const double scale = canvas.Scale();
    PixelPoint last = PixelPoint::Round(First->X * scale, First->Y * scale);
    canvas.MoveTo(last.X(), last.Y());
    std::uint64_t uncounted = 0;
    for (const TVertex* v = First->Next; v != nullptr; v = v->Next) {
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
    const std::int32_t labelY = std::int32_t{boxSize} - 20;
    canvas.TextOut(20, labelY, GenerationLabel(Number));
    const QString sides = SidesLabel(model.SidesPerEdge());
    canvas.TextOut(std::int32_t{boxSize} - 15 - canvas.TextWidth(sides), labelY, sides);
}

} // namespace nivex
