// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"

#include "snowflake_window/canvas.h"

#include <QFontMetrics>

namespace nivex {

// Holds the longer helpers of the window fixture: a snapshot of the window, its printed form for
// failed comparisons, and the pixel check of the two labels. The snapshot copies the image and
// notes the vertices by address, so two snapshots are equal only if the model still has the same
// nodes in the same order.
void PrintTo(const WindowState& state, std::ostream* os) {
    *os << "generation " << state.Generation << ", " << state.Vertices.size() << " vertices from "
        << (state.Vertices.empty() ? nullptr : state.Vertices.front()) << ", picture "
        << state.Image.cacheKey() << ", \"" << state.Description.toStdString() << "\", pen "
        << state.Pen.name().toStdString() << ", background "
        << state.Background.name().toStdString();
}

WindowState FormTest::Capture() const {
    // The values follow the order of the struct's fields; the empty braces are the vertices,
    // filled in below.
    WindowState state{form_->Model().Generation(),
                      form_->Model().SidesPerEdge(),
                      {},
                      Image().copy(),
                      PaintBox1->accessibleDescription(),
                      PaintBox1->Canvas().PenColor(),
                      PaintBox1->Color()};
    for (const TVertex* v = form_->Model().FirstVertex(); v != nullptr; v = v->Next) {
        state.Vertices.push_back(v);
    }
    return state;
}

void FormTest::ExpectLabels(int generationNumber, qulonglong sidesNumber,
                            const QColor& brush) const {
    const QString generation = QStringLiteral("Génération : %1     ").arg(generationNumber);
    const QString sides = QStringLiteral("Nombre de côtés : %1     ").arg(sidesNumber);
    const TPaintBox& box = *PaintBox1;
    QImage blank(Image().size(), QImage::Format_RGB32);
    blank.fill(brush);
    TCanvas canvas;
    canvas.SetImage(std::move(blank));
    // A reference to the canvas's own image, so it shows the texts drawn further down.
    const QImage& expected = canvas.Image();
    canvas.SetBrushColor(brush);
    canvas.SetFont(box.font(), box.LabelColor());

    const int y = 485;
    const int height = QFontMetrics(box.font(), &expected).height();
    // The sides label is set flush right: it starts its own width before column 490, five trailing
    // spaces included, and so moves left as the number grows.
    const int sidesLeft = 490 - canvas.TextWidth(sides);
    canvas.TextOut(20, y, generation);
    canvas.TextOut(sidesLeft, y, sides);

    const struct {
        const QString& text;
        int left;
        int right;
    } labels[] = {{generation, 20, 20 + canvas.TextWidth(generation)}, {sides, sidesLeft, 490}};
    // Counts the differing pixels of each label's cell, so that a mismatch gives one failure
    // naming the label rather than one for each pixel.
    for (const auto& label : labels) {
        int differing = 0;
        for (int row = y; row < y + height; ++row) {
            for (int x = label.left; x < label.right; ++x) {
                differing += Image().pixel(x, row) != expected.pixel(x, row) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << label.text.toStdString();
    }
}

} // namespace nivex
