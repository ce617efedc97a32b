// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's views at generation 13: the measures of the generation, and a redraw of the loupe,
// beside the step that reaches the generation.
#include "extended/floating_environment.h"
#include "snowflake/snowflake.h"
#include "snowflake_picture/loupe.h"
#include "snowflake_picture/pixel_image.h"
#include "snowflake_picture/snowflake_measures.h"
#include "snowflake_picture/vertex_tree.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

constexpr std::uint16_t BoxSize = 505;
constexpr int Generation = 13;

// Generation 13 of the window's square, some 1.2 GB, built once for all the benchmarks.
nivex::Snowflake& Model() {
    static nivex::Snowflake* model = [] {
        auto* m = new nivex::Snowflake;
        m->BuildTriangle(BoxSize);
        while (m->Generation() < Generation) {
            m->NextGeneration();
        }
        return m;
    }();
    return *model;
}

// Seconds per segment, shown with an SI prefix.
benchmark::Counter PerSegment(const nivex::Snowflake& model) {
    return benchmark::Counter(static_cast<double>(3 * model.SidesPerEdge()),
                              benchmark::Counter::kIsIterationInvariantRate |
                                  benchmark::Counter::kInvert);
}

// The step itself, for comparison: 12 to 13 into the storage that the untimed step back gave up.
void BM_NextGeneration(benchmark::State& state) {
    nivex::Snowflake& model = Model();
    model.SetThreadCount(static_cast<unsigned>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        model.PreviousGeneration();
        state.ResumeTiming();
        model.NextGeneration();
    }
    model.SetThreadCount(0);
}

// The same into fresh storage, as on the first way up: the untimed part climbs from the triangle.
void BM_NextGenerationFresh(benchmark::State& state) {
    nivex::Snowflake model;
    model.SetThreadCount(static_cast<unsigned>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        model.BuildTriangle(BoxSize);
        while (model.Generation() < Generation - 1) {
            model.NextGeneration();
        }
        state.ResumeTiming();
        model.NextGeneration();
    }
}

// Perimeter and area of generation 13 measured on its 50 331 648 segments.
void BM_MeasureGeneration(benchmark::State& state) {
    const nivex::Snowflake& model = Model();
    const auto threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(nivex::MeasureGeneration(model, threads));
    }
    state.counters["per_segment"] = PerSegment(model);
}

// A redraw of the loupe, `width` by `height` device pixels, at magnification range(0), centred
// on the point of the curve where segment range(1) starts, on range(2) threads (0: every core).
void LoupeRedraw(benchmark::State& state, int width, int height) {
    const nivex::Snowflake& model = Model();
    nivex::LoupeView view(BoxSize, width, height);
    view.SetMagnification(static_cast<int>(state.range(0)), 0, 0);
    const nivex::TVertex* at =
        nivex::VertexTree(model).SegmentStart(static_cast<std::uint64_t>(state.range(1)));
    view.CentreOn(at->X, at->Y);
    nivex::PixelImage image(view.Width(), view.Height(), 0);
    nivex::PixelCanvas canvas(image.Rows());
    canvas.SetPenColor(0xffff0000u);
    canvas.SetBrushColor(0xffffffffu);
    nivex::LoupeDrawCounts counts;
    for (auto _ : state) {
        counts = nivex::DrawLoupe(canvas, view, model, {0xff808080u},
                                  static_cast<unsigned>(state.range(2)));
        benchmark::DoNotOptimize(image.Data());
    }
    state.counters["visited"] = static_cast<double>(counts.Visited);
    state.counters["drawn"] = static_cast<double>(counts.Drawn);
}

// The loupe's window at its first size.
void BM_LoupeRedraw(benchmark::State& state) {
    LoupeRedraw(state, 505, 505);
}

// A loupe over most of a large screen at twice the pixels: 2048 by 1536 device pixels.
void BM_LoupeRedrawLarge(benchmark::State& state) {
    LoupeRedraw(state, 2048, 1536);
}

void LoupeArguments(benchmark::internal::Benchmark* b) {
    // A point a sixth of the way along the outline, and one near the apex.
    for (const std::int64_t segment : {std::int64_t{8388608}, std::int64_t{16777000}}) {
        for (const int m : {1, 2, 9, 81, 729, 4096}) {
            for (const int threads : {1, 0}) {
                b->Args({m, segment, threads});
            }
        }
    }
}

BENCHMARK(BM_NextGeneration)->Arg(0)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextGenerationFresh)
    ->Arg(0)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureGeneration)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("threads")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoupeRedraw)
    ->Apply(LoupeArguments)
    ->ArgNames({"times", "segment", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoupeRedrawLarge)
    ->ArgsProduct({{1, 2, 81}, {16777000}, {1, 0}})
    ->ArgNames({"times", "segment", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    x87::SetUpThread();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
