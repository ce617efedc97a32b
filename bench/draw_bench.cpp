// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing one generation of the snowflake into the window's image, beside Qt's own polyline of
// the same rounded points.
#include "snowflake/snowflake.h"
#include "snowflake_window/pixel_rounding.h"
#include "snowflake_window/snowflake_drawing.h"
#include "snowflake_window/tform1.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

nivex::TForm1* form = nullptr;

void StepTo(int generation) {
    form->Model.BuildTriangle(form->BoxSize);
    while (form->Model.Generation() < generation) {
        form->Model.NextGeneration();
    }
}

// Seconds per segment, shown with an SI prefix (3n is 3 ns).
benchmark::Counter PerSegment() {
    return benchmark::Counter(static_cast<double>(3 * form->Model.SidesPerEdge()),
                              benchmark::Counter::kIsIterationInvariantRate |
                                  benchmark::Counter::kInvert);
}

// The whole of DrawSnowflake in mode Sans: clearing, the polyline and both labels.
void BM_DrawSnowflake(benchmark::State& state) {
    StepTo(static_cast<int>(state.range(0)));
    form->ClearBeforeDraw = true;
    for (auto _ : state) {
        form->DrawSnowflake(form->Model.FirstVertex(), form->Model.Generation());
    }
    state.counters["per_segment"] = PerSegment();
}

// The reference: the rounded points, gathered beforehand, as one QPainter polyline.
void BM_QPainterPolyline(benchmark::State& state) {
    StepTo(static_cast<int>(state.range(0)));
    std::vector<QPoint> points;
    for (const nivex::TVertex* v = form->Model.FirstVertex(); v != nullptr; v = v->Next) {
        points.emplace_back(nivex::RoundToPixel(v->X), nivex::RoundToPixel(v->Y));
    }
    QImage image(form->BoxSize, form->BoxSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPen pen(Qt::red, 1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (auto _ : state) {
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    }
    state.counters["per_segment"] = PerSegment();
}

BENCHMARK(BM_DrawSnowflake)->Arg(8)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);
// The highest generation that this machine's share of memory holds (4.6 GiB of vertices).
BENCHMARK(BM_DrawSnowflake)->Arg(14)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterPolyline)->Arg(8)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The window is never shown; it only holds the paint box and its image.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    nivex::TForm1 theForm;
    form = &theForm;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
