// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

namespace nivex {

// Thrown by a step that was asked to stop; the step has undone everything it changed.
class StepCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "step cancelled"; }
};

// Shared between the threads of a long step and the thread that watches it: how much of the
// work is done, and whether the watcher wants it stopped.
class StepControl {
public:
    void Cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
    bool Cancelled() const noexcept { return cancelled_.load(std::memory_order_relaxed); }

    // Units of work (segments refined or drawn) done so far, from any thread.
    void Add(std::uint64_t units) noexcept {
        if (done_.fetch_add(units, std::memory_order_relaxed) + units >= cancelAt_) {
            Cancel();
        }
    }
    std::uint64_t Done() const noexcept { return done_.load(std::memory_order_relaxed); }

    // Cancels once that much work is done, as a user would who waits that long; at 0, at once.
    void CancelAt(std::uint64_t units) noexcept {
        cancelAt_ = units;
        if (units == 0) {
            Cancel();
        }
    }

private:
    std::uint64_t cancelAt_ = UINT64_MAX;
    std::atomic<bool> cancelled_{false};
    std::atomic<std::uint64_t> done_{0};
};

} // namespace nivex
