// SPDX-License-Identifier: GPL-3.0-or-later
// The long differential run: every operation and conversion of the software extended
// arithmetic against the x87 unit, on as many cases as asked, one thread per operation.
//
//   extended_differential [cases per operation, default 10000000] [seed, default 1]
//
// Exits with 1 if any result differs, after printing the first few of each operation.

#include "extended/differential/differential.h"
#include "extended/floating_environment.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    const std::uint64_t cases = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10'000'000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const auto& names = x87::differential::OperationNames();
    std::vector<x87::differential::Outcome> outcomes(names.size());

    const auto start = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    const unsigned threads = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 6u);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            x87::SetUpThread();
            for (std::size_t i; (i = next++) < names.size();) {
                outcomes[i] = x87::differential::Compare(names[i], seed * 1000 + i, cases);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::uint64_t total = 0;
    std::uint64_t mismatches = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& outcome = outcomes[i];
        std::printf("%-18s %12llu cases %8llu mismatches\n", std::string(names[i]).c_str(),
                    static_cast<unsigned long long>(outcome.cases),
                    static_cast<unsigned long long>(outcome.mismatches));
        for (const std::string& mismatch : outcome.firstMismatches) {
            std::printf("    %s\n", mismatch.c_str());
        }
        total += outcome.cases;
        mismatches += outcome.mismatches;
    }
    std::printf("%llu cases, %llu mismatches, %.1f s on %u threads\n",
                static_cast<unsigned long long>(total), static_cast<unsigned long long>(mismatches),
                seconds, threads);
    return mismatches == 0 ? 0 : 1;
}
