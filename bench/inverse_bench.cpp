// The six-byte iteration against the same iteration, with the same number of
// update steps, in plain long double with no narrowing. Both report the time
// per update step.
#include "matrix/inverse.h"
#include "matrix/tests/random_fill.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using invermat::MaxOrder;
using invermat::TMatrix;

TMatrix FirstFill(int n) {
    invermat::testing::RandomFill fill;
    return fill.Next(n);
}

int UpdateSteps(int n, const TMatrix& a) {
    TMatrix x;
    std::vector<invermat::Real48> norms;
    invermat::IterativeInverse(static_cast<std::uint8_t>(n), a, x, &norms);
    return static_cast<int>(norms.size()) - 1;
}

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
    ReportPerStep(state, UpdateSteps(n, a));
}

// The plain reference: same matrices, same loops and order of terms.
using Plain = std::array<std::array<long double, MaxOrder>, MaxOrder>;

void PlainMultiply(int n, const Plain& a, const Plain& b, Plain& c) {
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            long double sum = 0.0L;
            for (int k = 0; k < n; ++k) {
                sum = sum + a[i][k] * b[k][j];
            }
            c[i][j] = sum;
        }
    }
}

template <typename Element> long double PlainLargestLineSum(int n, Element element) {
    long double largest = 0.0L;
    for (int line = 0; line < n; ++line) {
        long double sum = 0.0L;
        for (int k = 0; k < n; ++k) {
            sum = std::fabs(element(line, k)) + sum;
        }
        if (sum > largest) {
            largest = sum;
        }
    }
    return largest;
}

long double PlainRowSumNorm(int n, const Plain& a) {
    return PlainLargestLineSum(n, [&a](int row, int k) { return a[row][k]; });
}

long double PlainColumnSumNorm(int n, const Plain& a) {
    return PlainLargestLineSum(n, [&a](int column, int k) { return a[k][column]; });
}

void PlainResidual(int n, const Plain& x, const Plain& a, Plain& residual) {
    Plain product;
    PlainMultiply(n, x, a, product);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            residual[i][j] = (i == j ? 1.0L : 0.0L) - product[i][j];
        }
    }
}

long double PlainIteration(int n, const Plain& a, int steps) {
    const long double t = PlainRowSumNorm(n, a) * PlainColumnSumNorm(n, a);
    Plain x;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            x[i][j] = a[j][i] / t;
        }
    }
    Plain residual;
    PlainResidual(n, x, a, residual);
    long double norm = PlainRowSumNorm(n, residual);
    for (int step = 0; step < steps; ++step) {
        Plain sum;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                sum[i][j] = (i == j ? 1.0L : 0.0L) + residual[i][j];
            }
        }
        Plain next;
        PlainMultiply(n, sum, x, next);
        x = next;
        PlainResidual(n, x, a, residual);
        norm = PlainRowSumNorm(n, residual);
    }
    return norm;
}

void PlainLongDoubleIteration(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TMatrix a = FirstFill(n);
    const int steps = UpdateSteps(n, a);
    Plain plain;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            plain[i][j] = invermat::Real48ToExtended(a(i + 1, j + 1));
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainIteration(n, plain, steps));
    }
    ReportPerStep(state, steps);
}

BENCHMARK(SixByteInverse)->Arg(5)->Arg(10)->Arg(20);
BENCHMARK(PlainLongDoubleIteration)->Arg(5)->Arg(10)->Arg(20);

} // namespace
