// SPDX-License-Identifier: GPL-3.0-or-later
// Steps of the snowflake model at the generations where memory and time start to matter.
#include "snowflake/snowflake.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <fstream>
#include <thread>
#include <vector>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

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

// Zero where the system does not say.
std::uint64_t ResidentBytes() {
#if defined(__linux__)
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
#else
    return 0;
#endif
}

// Arguments: the generation reached (12 compares the software arithmetic with the x87 unit),
// and the threads (0: one per core).
void StepArguments(benchmark::internal::Benchmark* b) {
    for (const int to : {12, 13, 14}) {
        for (const int threads : {1, 0}) {
            b->Args({to, threads});
        }
    }
}

// Forward into storage obtained from the system, as on the first way up.
void BM_NextGenerationFresh(benchmark::State& state) {
    const int to = static_cast<int>(state.range(0));
    nivex::Snowflake model;
    model.SetThreadCount(static_cast<unsigned>(state.range(1)));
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
    model.SetThreadCount(static_cast<unsigned>(state.range(1)));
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
    model.SetThreadCount(static_cast<unsigned>(state.range(1)));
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

#if defined(__linux__)
// Fresh pages touched once each, as a refinement first writes them, with and without the
// advice to back them by huge pages. Run one case per process with repetitions: the first is
// the process's first touch, the others take memory that the process used and gave back.
void BM_FirstTouch(benchmark::State& state) {
    const std::size_t bytes = std::size_t{1} << 31;
    const bool advice = state.range(0) != 0;
    const unsigned threads = state.range(1) != 0 ? static_cast<unsigned>(state.range(1))
                                                 : std::thread::hardware_concurrency();
    for (auto _ : state) {
        auto* pages = static_cast<char*>(
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (advice) {
            madvise(pages, bytes, MADV_HUGEPAGE);
        }
        const std::size_t share = bytes / threads;
        std::vector<std::jthread> touching;
        for (unsigned t = 0; t < threads; ++t) {
            touching.emplace_back([pages, share, t] {
                for (std::size_t at = 0; at < share; at += 4096) {
                    pages[t * share + at] = 1;
                }
            });
        }
        touching.clear();
        state.PauseTiming();
        munmap(pages, bytes);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstTouch)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"advice", "threads"})
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_ResidentMemory)->Arg(12)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextGenerationFresh)
    ->Apply(StepArguments)
    ->ArgNames({"to", "threads"})
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextGenerationReused)
    ->Apply(StepArguments)
    ->ArgNames({"to", "threads"})
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviousGeneration)
    ->Apply(StepArguments)
    ->ArgNames({"from", "threads"})
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
