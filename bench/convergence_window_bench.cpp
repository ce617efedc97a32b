// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Convergence" after an Inversion at order 20, on Qt's offscreen platform: the
// command with its record, the report, and the window drawn again and painted, as a click of
// "Inversion" does with the view open.
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/convergence_window_bench
#include "extended/floating_environment.h"
#include "matrix_cells/convergence_report.h"
#include "matrix_cells/grid_commands.h"
#include "matrix_window/convergence_window.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <random>
#include <string>

namespace {

using namespace invermat;

void InversionAndWindowUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::mt19937 random(20);
    CellTexts cells;
    for (int k = 0; k < n * n; ++k) {
        cells.SetCell(k % n, k / n, std::to_string(static_cast<int>(random() % 40) - 19));
    }
    ConvergenceWindow window;
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        CellTexts store = cells;
        InversionRecord record;
        state.ResumeTiming();
        InvertGridMatrix(store, static_cast<std::uint8_t>(n), ',', record);
        window.Draw(BuildConvergenceReport(record, ','));
        window.repaint();
        QApplication::processEvents();
    }
    state.counters["rows"] = static_cast<double>(window.Report().rows.size());
}
BENCHMARK(InversionAndWindowUpdate)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    x87::SetUpThread();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
