// SPDX-License-Identifier: GPL-3.0-or-later
// The six-byte iteration against the same iteration, with the same number of
// update steps, in plain extended with no narrowing. Both report the time per
// update step; build the tree with EXTENDED_SOFTWARE to measure the software
// arithmetic beside the x87 unit.
#include "bench/inverse_case.h"

#include <array>
#include <benchmark/benchmark.h>

namespace {

using invermat::MaxOrder;
using invermat::Real48ToExtended;
using invermat::TMatrix;
using invermat::bench::FirstFill;
using invermat::bench::UpdateSteps;

// Google Benchmark multiplies the steps by the iterations, divides by the time and inverts the
// result, so per_step is time / (steps * iterations): 20 steps over 100 iterations in 1 ms give
// 500 ns. The work before the first update step is spread over the steps too.
void ReportPerStep(benchmark::State& state, int steps) {
    state.counters["steps"] = steps;
    state.counters["per_step"] = benchmark::Counter(
        steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void SixByteInverse(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TMatrix a = FirstFill(n);
    TMatrix x;
    for (auto _ : state) {
        benchmark::DoNotOptimize(invermat::IterativeInverse(static_cast<std::uint8_t>(n), a, x));
        benchmark::ClobberMemory();
    }
    // Counting the steps runs one more inversion, so it stays outside the timed loop.
    ReportPerStep(state, UpdateSteps(n, a));
}

// The plain reference: same matrices, same loops and order of terms.
using Plain = std::array<std::array<x87::Extended, MaxOrder>, MaxOrder>;

// c must be neither a nor b, since its elements are written while later ones still read both
// operands.
void PlainMultiply(int n, const Plain& a, const Plain& b, Plain& c) {
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            x87::Extended sum;
            for (int k = 0; k < n; ++k) {
                sum = sum + a[i][k] * b[k][j];
            }
            c[i][j] = sum;
        }
    }
}

// The element callback decides whether a line is a row or a column. For the rows {1, -2} and {3,
// 4} the row sums are 3 and 7, giving 7, and the column sums 4 and 6, giving 6.
template <typename Element> x87::Extended PlainLargestLineSum(int n, Element element) {
    x87::Extended largest;
    for (int line = 0; line < n; ++line) {
        x87::Extended sum;
        for (int k = 0; k < n; ++k) {
            sum = Abs(element(line, k)) + sum;
        }
        if (sum > largest) {
            largest = sum;
        }
    }
    return largest;
}

x87::Extended PlainRowSumNorm(int n, const Plain& a) {
    return PlainLargestLineSum(n, [&a](int row, int k) { return a[row][k]; });
}

x87::Extended PlainColumnSumNorm(int n, const Plain& a) {
    return PlainLargestLineSum(n, [&a](int column, int k) { return a[k][column]; });
}

// The identity minus x * a, which shrinks towards zero as x nears the inverse of a.
void PlainResidual(int n, const Plain& x, const Plain& a, Plain& residual) {
    Plain product;
    PlainMultiply(n, x, a, product);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            residual[i][j] = x87::Extended(i == j ? 1.0 : 0.0) - product[i][j];
        }
    }
}

// Starts from the transpose of a over the product of its two norms, then replaces x by (I +
// residual) * x. There is no convergence test: the caller's step count fixes the work. The norms'
// product must not be zero, as it is for a zero matrix.
x87::Extended PlainIteration(int n, const Plain& a, int steps) {
    const x87::Extended t = PlainRowSumNorm(n, a) * PlainColumnSumNorm(n, a);
    Plain x;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            x[i][j] = a[j][i] / t;
        }
    }
    Plain residual;
    PlainResidual(n, x, a, residual);
    x87::Extended norm = PlainRowSumNorm(n, residual);
    for (int step = 0; step < steps; ++step) {
        Plain sum;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                sum[i][j] = x87::Extended(i == j ? 1.0 : 0.0) + residual[i][j];
            }
        }
        // A separate matrix, because PlainMultiply still reads x while it writes the result.
        Plain next;
        PlainMultiply(n, sum, x, next);
        x = next;
        // The next step builds its factor from this residual, so it must follow the update of x.
        PlainResidual(n, x, a, residual);
        norm = PlainRowSumNorm(n, residual);
    }
    return norm;
}

void PlainExtendedIteration(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TMatrix a = FirstFill(n);
    const int steps = UpdateSteps(n, a);
    Plain plain;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // TMatrix counts rows and columns from 1, the plain array from 0.
            plain[i][j] = invermat::Real48ToExtended(a(i + 1, j + 1));
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainIteration(n, plain, steps));
    }
    ReportPerStep(state, steps);
}

BENCHMARK(SixByteInverse)->Arg(5)->Arg(10)->Arg(20);
BENCHMARK(PlainExtendedIteration)->Arg(5)->Arg(10)->Arg(20);

} // namespace
