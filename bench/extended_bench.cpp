// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of the software extended arithmetic beside the x87 unit: each operation over an
// array of normal operands with full 64-bit significands (time per element), and the two
// engines' typical expressions, a running sum of products of doubles and a third of a
// difference rounded to double.

#include "extended/software_extended.h"
#if X87_HARDWARE
#include "extended/hardware_extended.h"
#endif

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

using Software = x87::software::Extended;
#if X87_HARDWARE
using Hardware = x87::hardware::Extended;
#endif

constexpr int Count = 1024;

std::vector<double> Doubles(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> value(-1000.0, 1000.0);
    std::vector<double> values(Count);
    for (double& v : values) {
        v = value(random);
    }
    return values;
}

// Products of doubles, so that every significand bit is used.
template <typename E> std::vector<E> Operands(std::uint64_t seed) {
    const std::vector<double> x = Doubles(seed);
    const std::vector<double> y = Doubles(seed + 1);
    std::vector<E> values;
    for (int i = 0; i < Count; ++i) {
        values.push_back(E(x[i]) * E(y[i]));
    }
    return values;
}

void PerElement(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * Count);
}

template <typename E, typename Operation> void Binary(benchmark::State& state, Operation op) {
    const std::vector<E> a = Operands<E>(1);
    const std::vector<E> b = Operands<E>(3);
    std::vector<E> result(Count);
    for (auto _ : state) {
        for (int i = 0; i < Count; ++i) {
            result[i] = op(a[i], b[i]);
        }
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    PerElement(state);
}

template <typename E> void Add(benchmark::State& state) {
    Binary<E>(state, [](E a, E b) { return a + b; });
}
template <typename E> void Multiply(benchmark::State& state) {
    Binary<E>(state, [](E a, E b) { return a * b; });
}
template <typename E> void Divide(benchmark::State& state) {
    Binary<E>(state, [](E a, E b) { return a / b; });
}

template <typename E> void SquareRoot(benchmark::State& state) {
    std::vector<E> a = Operands<E>(5);
    for (E& x : a) {
        x = Abs(x);
    }
    std::vector<E> result(Count);
    for (auto _ : state) {
        for (int i = 0; i < Count; ++i) {
            result[i] = Sqrt(a[i]);
        }
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    PerElement(state);
}

template <typename E> void NarrowToDouble(benchmark::State& state) {
    const std::vector<E> a = Operands<E>(7);
    std::vector<double> result(Count);
    for (auto _ : state) {
        for (int i = 0; i < Count; ++i) {
            result[i] = a[i].ToDouble();
        }
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    PerElement(state);
}

// The matrix product's inner loop: a running sum of products of widened doubles.
template <typename E> void SumOfProducts(benchmark::State& state) {
    const std::vector<double> x = Doubles(9);
    const std::vector<double> y = Doubles(10);
    for (auto _ : state) {
        E sum;
        for (int i = 0; i < Count; ++i) {
            sum += E(x[i]) * E(y[i]);
        }
        benchmark::DoNotOptimize(sum);
    }
    PerElement(state);
}

// The snowflake's step: a third of a difference of doubles, rounded to double.
template <typename E> void ThirdOfDifference(benchmark::State& state) {
    const std::vector<double> x = Doubles(11);
    const std::vector<double> y = Doubles(12);
    std::vector<double> result(Count);
    for (auto _ : state) {
        for (int i = 0; i < Count; ++i) {
            result[i] = ((E(y[i]) - x[i]) / 3.0).ToDouble();
        }
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    PerElement(state);
}

#if X87_HARDWARE
#define BOTH_PATHS(name)                                                                           \
    BENCHMARK_TEMPLATE(name, Hardware);                                                            \
    BENCHMARK_TEMPLATE(name, Software)
#else
#define BOTH_PATHS(name) BENCHMARK_TEMPLATE(name, Software)
#endif

BOTH_PATHS(Add);
BOTH_PATHS(Multiply);
BOTH_PATHS(Divide);
BOTH_PATHS(SquareRoot);
BOTH_PATHS(NarrowToDouble);
BOTH_PATHS(SumOfProducts);
BOTH_PATHS(ThirdOfDifference);

} // namespace
