// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing one generation of the snowflake into the window's image, beside Qt's own polyline of
// the same rounded points.
#include "extended/floating_environment.h"
#include "snowflake/snowflake.h"
#include "snowflake_window/canvas.h"
#include "snowflake_window/form_font.h"
#include "snowflake_picture/pixel_rounding.h"
#include "snowflake_picture/snowflake_commands.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

// The window's square.
constexpr std::uint16_t BoxSize = 505;

nivex::Snowflake* model = nullptr;

void StepTo(int generation) {
    model->BuildTriangle(BoxSize);
    while (model->Generation() < generation) {
        model->NextGeneration();
    }
}

// Seconds per segment, shown with an SI prefix (3n is 3 ns).
benchmark::Counter PerSegment() {
    return benchmark::Counter(static_cast<double>(3 * model->SidesPerEdge()),
                              benchmark::Counter::kIsIterationInvariantRate |
                                  benchmark::Counter::kInvert);
}

// The window's repaint in mode Sans, as a step draws it into the picture's copy: clearing,
// the polyline and both labels.
void BM_DrawSnowflake(benchmark::State& state) {
    StepTo(static_cast<int>(state.range(0)));
    QImage image(BoxSize, BoxSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    nivex::TCanvas canvas;
    canvas.SetImage(std::move(image));
    canvas.SetPenColor(Qt::red);
    canvas.SetFont(nivex::FormFont(), Qt::black);
    for (auto _ : state) {
        nivex::Repaint(*model, canvas.Square(), {BoxSize, true}, nullptr);
    }
    state.counters["per_segment"] = PerSegment();
}

// The reference: the rounded points, gathered beforehand, as one QPainter polyline.
void BM_QPainterPolyline(benchmark::State& state) {
    StepTo(static_cast<int>(state.range(0)));
    std::vector<QPoint> points;
    for (const nivex::TVertex* v = model->FirstVertex(); v != nullptr; v = v->Next) {
        points.emplace_back(nivex::RoundToPixel(v->X), nivex::RoundToPixel(v->Y));
    }
    QImage image(BoxSize, BoxSize, QImage::Format_RGB32);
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
    x87::SetUpThread();
    // No window: the application only gives the labels their font.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    nivex::Snowflake theModel;
    model = &theModel;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
