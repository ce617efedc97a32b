// SPDX-License-Identifier: GPL-3.0-or-later
// IterativeInverse at order 20, timed per update step without Google Benchmark, which Debian
// packages for the host only: the wasm tree runs this under node, and the native trees build it
// too, to be compared on the same terms. The figure is the one inverse_bench gives as
// SixByteInverse/20's per_step, the time of a whole inversion over its number of update steps;
// here the best of several rounds of about half a second, which keeps a round slowed by the
// rest of the machine out of the figure.
#include "bench/inverse_case.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int Order = 20;
constexpr int Rounds = 7;
constexpr Seconds RoundLength{0.5};

volatile int outcomes = 0;

Seconds TimeInversions(const invermat::TMatrix& a, long count) {
    invermat::TMatrix x;
    const auto start = Clock::now();
    for (long i = 0; i < count; ++i) {
        outcomes = outcomes + static_cast<int>(
                                  invermat::IterativeInverse(std::uint8_t{Order}, a, x));
    }
    return Clock::now() - start;
}

} // namespace

int main() {
    const invermat::TMatrix a = invermat::bench::FirstFill(Order);
    const int steps = invermat::bench::UpdateSteps(Order, a);

    long count = 1;
    Seconds elapsed = TimeInversions(a, count);
    while (elapsed < RoundLength / 8) {
        count *= 2;
        elapsed = TimeInversions(a, count);
    }
    count = static_cast<long>(count * (RoundLength / elapsed)) + 1;

    Seconds best = TimeInversions(a, count);
    for (int round = 1; round < Rounds; ++round) {
        const Seconds time = TimeInversions(a, count);
        if (time < best) {
            best = time;
        }
    }
    const double perStep = best.count() / static_cast<double>(count * steps);
    std::printf("IterativeInverse/%d: %d update steps, %.2f us per update step "
                "(best of %d rounds of %ld inversions)\n",
                Order, steps, perStep * 1e6, Rounds, count);
}
