#include "snowflake_window/snowflake_drawing.h"

#include "snowflake_window/pixel_rounding.h"
#include "snowflake_window/tform1.h"

namespace nivex {

std::uint16_t BoxSize = 0;
bool ClearBeforeDraw = true;

namespace {

std::uint16_t PaintBoxWidth() {
    return static_cast<std::uint16_t>(Form1->PaintBox1->width());
}

} // namespace

void ClearSquare() {
    Form1->PaintBox1->Canvas().Rectangle(0, 0, BoxSize, BoxSize);
}

void InitSnowflake() {
    ClearBeforeDraw = true;
    Form1->PaintBox1->SetColor(Qt::white);
    Form1->PaintBox1->Canvas().SetPenColor(Qt::red);
    BoxSize = PaintBoxWidth();
    SetAngleConstants();
    BuildTriangle(BoxSize);
}

QString GenerationLabel(std::uint16_t number) {
    return QStringLiteral("Génération : %1     ").arg(number);
}

QString SidesLabel(std::uint64_t sidesPerEdge) {
    return QStringLiteral("Nombre de côtés : %1     ").arg(3 * sidesPerEdge);
}

void DrawSnowflake(const TVertex* First, std::uint16_t Number) {
    TCanvas& canvas = Form1->PaintBox1->Canvas();
    if (ClearBeforeDraw) {
        BoxSize = PaintBoxWidth();
        ClearSquare();
    }
    PixelPoint last = PixelPoint::Round(First->X, First->Y);
    canvas.MoveTo(last.X(), last.Y());
    for (const TVertex* v = First->Next; v != nullptr; v = v->Next) {
        // Far more segments than pixels at high generations: a line from a point to itself
        // draws nothing under the end-pixel rule and leaves the current point where it is.
        const PixelPoint p = PixelPoint::Round(v->X, v->Y);
        if (p != last) {
            canvas.LineTo(p.X(), p.Y());
            last = p;
        }
    }
    const std::int32_t labelY = std::int32_t{BoxSize} - 20;
    canvas.TextOut(20, labelY, GenerationLabel(Number));
    const QString sides = SidesLabel(SidesPerEdge);
    canvas.TextOut(std::int32_t{BoxSize} - 15 - canvas.TextWidth(sides), labelY, sides);
    Form1->PaintBox1->ShowDrawing();
}

void Redraw() {
    BoxSize = PaintBoxWidth();
    ClearSquare();
    DrawSnowflake(FirstVertex, Generation);
}

} // namespace nivex
