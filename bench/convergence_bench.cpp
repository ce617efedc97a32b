// SPDX-License-Identifier: GPL-3.0-or-later
// The convergence view's costs at order 20: the exact inverse of a random integer matrix by the
// fraction-free Gauss-Jordan elimination, the same for six-decimal cells (the printed inverse of
// such a matrix, inverted back), and the whole update of the view after an Inversion: the
// command with its record, then the report with its exact comparison. Each must stay well under
// a second.
#include "bench/inverse_case.h"
#include "matrix_cells/convergence_report.h"
#include "matrix_cells/exact_inverse.h"
#include "matrix_cells/float_to_str.h"
#include "matrix_cells/grid_commands.h"
#include "matrix_cells/inverse_quality.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace invermat;

// Integers from -19 to 20, as the window's fills.
std::vector<std::string> RandomIntegerCells(int n) {
    std::mt19937 random(20);
    std::vector<std::string> cells;
    for (int k = 0; k < n * n; ++k) {
        cells.push_back(std::to_string(static_cast<int>(random() % 40) - 19));
    }
    return cells;
}

CellTexts Store(int n, const std::vector<std::string>& cells) {
    CellTexts store;
    for (int k = 0; k < n * n; ++k) {
        store.SetCell(k % n, k / n, cells[static_cast<std::size_t>(k)]);
    }
    return store;
}

// The n x n texts of a store, row by row.
std::vector<std::string> Texts(const CellTexts& store, int n) {
    std::vector<std::string> texts;
    for (int k = 0; k < n * n; ++k) {
        texts.push_back(store.Cell(k % n, k / n));
    }
    return texts;
}

void ExactInverseOfIntegers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto a = ExactMatrixOfCells(n, RandomIntegerCells(n), ',');
    for (auto _ : state) {
        benchmark::DoNotOptimize(InvertExactly(*a));
    }
}
BENCHMARK(ExactInverseOfIntegers)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// Six decimals in every cell, as the printed inverse has them.
void ExactInverseOfSixDecimals(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CellTexts store = Store(n, RandomIntegerCells(n));
    InvertGridMatrix(store, static_cast<std::uint8_t>(n), ',');
    const auto a = ExactMatrixOfCells(n, Texts(store, n), ',');
    for (auto _ : state) {
        benchmark::DoNotOptimize(InvertExactly(*a));
    }
}
BENCHMARK(ExactInverseOfSixDecimals)->Arg(20)->Unit(benchmark::kMillisecond);

// The most digits the exact comparison takes: 15 significant, from 10^14 down to 10^-15.
void ExactInverseOfWidestCells(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::mt19937_64 random(15);
    std::vector<std::string> cells;
    for (int k = 0; k < n * n; ++k) {
        std::string digits = std::to_string(100000000000000 + random() % 900000000000000);
        cells.push_back(digits + (k % 2 == 0 ? "" : "E-15"));
    }
    const auto a = ExactMatrixOfCells(n, cells, ',');
    for (auto _ : state) {
        benchmark::DoNotOptimize(InvertExactly(*a));
    }
}
BENCHMARK(ExactInverseOfWidestCells)->Arg(20)->Unit(benchmark::kMillisecond);

// What the window does on a click of "Inversion" with the view open: the command with its
// record, then the report; the drawing's own share is in convergence_window_bench.
void InversionWithTheView(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> cells = RandomIntegerCells(n);
    for (auto _ : state) {
        state.PauseTiming();
        CellTexts store = Store(n, cells);
        InversionRecord record;
        state.ResumeTiming();
        InvertGridMatrix(store, static_cast<std::uint8_t>(n), ',', record);
        benchmark::DoNotOptimize(BuildConvergenceReport(record, ','));
    }
}
BENCHMARK(InversionWithTheView)->Arg(20)->Unit(benchmark::kMillisecond);

// The report alone, after the Inversion of the printed inverse back (six-decimal cells).
void ReportOfTheInverseInvertedBack(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CellTexts store = Store(n, RandomIntegerCells(n));
    InvertGridMatrix(store, static_cast<std::uint8_t>(n), ',');
    InversionRecord record;
    InvertGridMatrix(store, static_cast<std::uint8_t>(n), ',', record);
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildConvergenceReport(record, ','));
    }
}
BENCHMARK(ReportOfTheInverseInvertedBack)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
