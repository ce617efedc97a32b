// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/step_control.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

// The tests' ways into a step, which the programs do without: a cancel once so much work is
// done, as a user would who waits that long, and a function run as each phase begins, on the
// step's thread, that may hold the step back or fail it there.
namespace nivex::seams {

// Cancels the control it watches once `units` of a phase are done; at 0, at once.
class CancelAt final : public StepWatcher {
public:
    CancelAt(StepControl& control, std::uint64_t units) : units_(units) {
        control.Watch(this);
        if (units == 0) {
            control.Cancel();
        }
    }
    CancelAt(const CancelAt&) = delete;
    CancelAt& operator=(const CancelAt&) = delete;

    void Added(StepControl& control, std::uint64_t done) noexcept override {
        if (done >= units_) {
            control.Cancel();
        }
    }

private:
    std::uint64_t units_;
};

// Watches every step that a front end or its core starts, passing what it sees on to the
// watcher it stands in front of (the program's own, if any). Its settings are set between
// steps, never while one runs.
class StepSeams final : public StepWatcher {
public:
    using PhaseHook = std::function<void(std::size_t phase)>;

    explicit StepSeams(StepWatcher* next = nullptr) : next_(next) {}
    StepSeams(const StepSeams&) = delete;
    StepSeams& operator=(const StepSeams&) = delete;

    // Each step from now on is cancelled once `units` of a phase are done (0: as it starts);
    // None() leaves them alone.
    void CancelAt(std::uint64_t units) { cancelAt_.store(units, std::memory_order_relaxed); }
    static constexpr std::uint64_t None() { return UINT64_MAX; }
    // Run as each phase of each step begins; what it throws fails the step there.
    void OnPhase(PhaseHook hook) { hook_ = std::move(hook); }
    // Run once each step's work is over, on its thread, before the step's front end hears of it.
    using EndHook = std::function<void()>;
    void OnEnded(EndHook hook) { ended_ = std::move(hook); }
    // Steps begun since the seams were set, counted on their own threads.
    int Started() const { return started_.load(); }

    void PhaseBegins(StepControl& control, std::size_t phase) override {
        if (phase == 0) {
            ++started_;
        }
        if (cancelAt_.load(std::memory_order_relaxed) == 0) {
            control.Cancel();
        }
        if (next_ != nullptr) {
            next_->PhaseBegins(control, phase);
        }
        if (hook_) {
            hook_(phase);
        }
    }
    void Added(StepControl& control, std::uint64_t done) noexcept override {
        if (done >= cancelAt_.load(std::memory_order_relaxed)) {
            control.Cancel();
        }
        if (next_ != nullptr) {
            next_->Added(control, done);
        }
    }
    void Ended(StepControl& control, bool completed) noexcept override {
        if (next_ != nullptr) {
            next_->Ended(control, completed);
        }
        if (ended_) {
            ended_();
        }
    }

private:
    StepWatcher* next_;
    std::atomic<std::uint64_t> cancelAt_{None()};
    PhaseHook hook_;
    EndHook ended_;
    std::atomic<int> started_{0};
};

} // namespace nivex::seams
