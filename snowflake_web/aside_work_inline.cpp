// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_web/aside_work.h"

namespace nivex {

// Runs the work inside Start, on the caller's thread, which leaves Wait nothing to join.
void AsideWork::Start(std::function<void()> work) {
    finished_.store(false, std::memory_order_relaxed);
    work();
    finished_.store(true, std::memory_order_release);
}

void AsideWork::Wait() {}

} // namespace nivex
