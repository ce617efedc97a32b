// SPDX-License-Identifier: GPL-3.0-or-later
// NextGeneration timed per new vertex without Google Benchmark, which Debian packages for the
// host only: the wasm tree runs this under node and, through snowflake_step_timing.html, in a
// browser; the native trees build it too, to be compared on the same terms. Two figures: the
// step from generation 11 to 12 on one thread, and from 12 to 13 on every thread; each the best
// of a few rounds, each round from a fresh model, so that the step takes its storage from the
// system as on the first way up (snowflake_bench's NextGenerationFresh).
#include "snowflake/snowflake.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

std::uint64_t VertexCount(int generation) {
    return 3 * (std::uint64_t{1} << (2 * (generation - 1))) + 1;
}

// The best time of the step to `to` over the rounds, on `threads` threads (0: one per core).
Seconds TimeStep(int to, unsigned threads, int rounds) {
    Seconds best = Seconds::max();
    for (int round = 0; round < rounds; ++round) {
        nivex::Snowflake model;
        model.SetThreadCount(threads);
        model.BuildTriangle(505);
        while (model.Generation() < to - 1) {
            model.NextGeneration();
        }
        const auto start = Clock::now();
        model.NextGeneration();
        best = std::min<Seconds>(best, Clock::now() - start);
    }
    return best;
}

void Report(int to, unsigned threads, int rounds) {
    const Seconds time = TimeStep(to, threads, rounds);
    const auto added = static_cast<double>(VertexCount(to) - VertexCount(to - 1));
    const unsigned shown = threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    std::printf("NextGeneration %d->%d on %u thread%s: %.2f ns per new vertex, %.0f ms "
                "(best of %d rounds)\n",
                to - 1, to, shown, shown == 1 ? "" : "s", time.count() * 1e9 / added,
                time.count() * 1e3, rounds);
}

} // namespace

int main() {
    Report(12, 1, 3);
    Report(13, 0, 3);
    std::fflush(stdout);
}
