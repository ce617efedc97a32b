// Steps of the snowflake model at the generations where memory and time start to matter.
#include "snowflake/snowflake.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <fstream>
#include <unistd.h>

namespace {

void StartAt(nivex::Snowflake& model, int generation) {
    model.BuildTriangle(505);
    while (model.Generation() < generation) {
        model.NextGeneration();
    }
}

std::uint64_t VertexCount(int generation) {
    return 3 * (std::uint64_t{1} << (2 * (generation - 1))) + 1;
}

// Seconds per vertex, shown with an SI prefix (4n is 4 ns).
benchmark::Counter PerVertex(std::uint64_t vertices) {
    return benchmark::Counter(static_cast<double>(vertices),
                              benchmark::Counter::kIsIterationInvariantRate |
                                  benchmark::Counter::kInvert);
}

std::uint64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

// Forward into storage obtained from the system, as on the first way up.
void BM_NextGenerationFresh(benchmark::State& state) {
    const int to = static_cast<int>(state.range(0));
    nivex::Snowflake model;
    for (auto _ : state) {
        state.PauseTiming();
        StartAt(model, to - 1);
        state.ResumeTiming();
        model.NextGeneration();
    }
    state.counters["per_new_vertex"] = PerVertex(VertexCount(to) - VertexCount(to - 1));
}

// Forward into the vertices that the step back before it gave up.
void BM_NextGenerationReused(benchmark::State& state) {
    const int to = static_cast<int>(state.range(0));
    nivex::Snowflake model;
    StartAt(model, to);
    for (auto _ : state) {
        state.PauseTiming();
        model.PreviousGeneration();
        state.ResumeTiming();
        model.NextGeneration();
    }
    state.counters["per_new_vertex"] = PerVertex(VertexCount(to) - VertexCount(to - 1));
}

// Back from the generation given, which the untimed step forward before it rebuilds.
void BM_PreviousGeneration(benchmark::State& state) {
    const int from = static_cast<int>(state.range(0));
    nivex::Snowflake model;
    StartAt(model, from - 1);
    for (auto _ : state) {
        state.PauseTiming();
        model.NextGeneration();
        state.ResumeTiming();
        model.PreviousGeneration();
    }
    state.counters["per_removed_vertex"] = PerVertex(VertexCount(from) - VertexCount(from - 1));
}

// What the outline costs in resident memory, from the triangle up to the generation.
void BM_ResidentMemory(benchmark::State& state) {
    const int generation = static_cast<int>(state.range(0));
    double growth = 0;
    double total = 0;
    for (auto _ : state) {
        nivex::Snowflake model;
        StartAt(model, 1);
        const std::uint64_t before = ResidentBytes();
        StartAt(model, generation);
        const std::uint64_t after = ResidentBytes();
        growth = static_cast<double>(after - before);
        total = static_cast<double>(after);
    }
    const auto vertices = static_cast<double>(VertexCount(generation));
    state.counters["bytes_per_vertex"] = growth / vertices;
    state.counters["process_bytes_per_vertex"] = total / vertices;
}

BENCHMARK(BM_ResidentMemory)->Arg(12)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextGenerationFresh)->DenseRange(9, 12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextGenerationReused)->DenseRange(9, 12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviousGeneration)->DenseRange(9, 12)->Unit(benchmark::kMillisecond);

} // namespace
