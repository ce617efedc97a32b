// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_web/aside_work.h"

#include "extended/floating_environment.h"

#include <utility>

namespace nivex {

void AsideWork::Start(std::function<void()> work) {
    Wait();
    finished_.store(false, std::memory_order_relaxed);
    try {
        thread_ = std::thread([this, work = std::move(work)] {
            x87::SetUpThread();
            work();
            finished_.store(true, std::memory_order_release);
        });
    } catch (...) {
        // A thread that cannot start leaves nothing running: the next work may start.
        finished_.store(true, std::memory_order_release);
        throw;
    }
}

void AsideWork::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace nivex
