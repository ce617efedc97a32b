// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace nivex {

// Work that runs beside the thread that starts it, which stays free to watch it, where the
// build has threads; in a build without, it runs at once and has ended when Start returns. One
// piece of work at a time.
class AsideWork {
public:
    AsideWork() = default;
    AsideWork(const AsideWork&) = delete;
    AsideWork& operator=(const AsideWork&) = delete;
    ~AsideWork() { Wait(); }

    void Start(std::function<void()> work);
    bool Finished() const noexcept { return finished_.load(std::memory_order_acquire); }
    // Until the work has ended.
    void Wait();

private:
    std::atomic<bool> finished_{true};
    std::thread thread_;
};

} // namespace nivex
