// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/floating_environment.h"
#include "extended/standard_library.h"

#include <cstddef>
#include <vector>

namespace nivex {

// Calls work(i) for every i below count, each on a thread of its own but the first, which runs
// on the calling thread; returns when all are done. The threads live only for this call. A
// thread that cannot be started leaves its run to the caller, so nothing fails half-way.
template <class Work> void RunInParallel(std::size_t count, const Work& work) noexcept {
    std::vector<std::jthread> threads;
    std::size_t next = 1;
    try {
        threads.reserve(count > 0 ? count - 1 : 0);
        for (; next < count; ++next) {
            threads.emplace_back([&work, next] {
                x87::SetUpThread();
                work(next);
            });
        }
    } catch (...) {
    }
    if (count > 0) {
        work(0);
    }
    for (std::size_t i = next; i < count; ++i) {
        work(i);
    }
}

} // namespace nivex
