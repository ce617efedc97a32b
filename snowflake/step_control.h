// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace nivex {

// Thrown by a step that was asked to stop; the step has undone everything it changed.
class StepCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "step cancelled"; }
};

// The kinds of work of a step, each with its own cost per unit.
enum class StepWork : std::uint8_t { Refine, Coarsen, Draw };
inline constexpr std::size_t StepWorkKinds = 3;

// One part of a step: its kind of work and the units it reports (segments refined, coarsened or
// drawn).
struct StepPhase {
    StepWork Work;
    std::uint64_t Units;
};

class StepControl;

// Told of a step's course as it goes: a front end that reports the progress from the threads of
// the work itself, where its own thread cannot look, or a tool that follows the steps.
class StepWatcher {
public:
    // As each phase begins, on the step's thread, with the phase's index; what it throws fails
    // the step there.
    virtual void PhaseBegins(StepControl& control, std::size_t phase) {
        static_cast<void>(control);
        static_cast<void>(phase);
    }
    // After each Add, on the thread that adds, with the units of the current phase done so far.
    virtual void Added(StepControl& control, std::uint64_t done) noexcept {
        static_cast<void>(control);
        static_cast<void>(done);
    }
    // Once the step's work is over, on the step's thread, saying whether its last phase reached
    // its end.
    virtual void Ended(StepControl& control, bool completed) noexcept {
        static_cast<void>(control);
        static_cast<void>(completed);
    }

protected:
    ~StepWatcher() = default;
};

// Shared between the threads of a long step and the thread that watches it: how much of the
// work is done, and whether the watcher wants it stopped.
class StepControl {
public:
    // A step goes through its phases in order: the thread that does it calls Start first and
    // NextPhase as it goes on to each next one, and Finish once it is over, saying whether the
    // last phase reached its end. Done counts each phase from 0.
    void Start();
    void NextPhase();
    void Finish(bool completed) noexcept;
    std::size_t Phase() const noexcept { return phase_.load(std::memory_order_acquire); }
    // How long a phase took, read once the step's thread has ended; none for one that did not
    // reach its end.
    std::chrono::steady_clock::duration PhaseTime(std::size_t phase) const noexcept;

    void Cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
    bool Cancelled() const noexcept { return cancelled_.load(std::memory_order_relaxed); }

    // Units of work of the current phase done so far, from any thread.
    void Add(std::uint64_t units) noexcept {
        const std::uint64_t done = done_.fetch_add(units, std::memory_order_relaxed) + units;
        if (watcher_ != nullptr) {
            watcher_->Added(*this, done);
        }
    }
    std::uint64_t Done() const noexcept { return done_.load(std::memory_order_relaxed); }

    // Told of the step's course from its start on; set before the step starts, and kept until
    // it has ended.
    void Watch(StepWatcher* watcher) noexcept { watcher_ = watcher; }

    static constexpr std::size_t MaxPhases = 4;

private:
    StepWatcher* watcher_ = nullptr;
    // When each phase began, and when the last one ended; written by the step's thread only.
    std::array<std::chrono::steady_clock::time_point, MaxPhases + 1> marks_{};
    std::size_t ended_ = 0;
    std::atomic<std::size_t> phase_{0};
    std::atomic<bool> cancelled_{false};
    std::atomic<std::uint64_t> done_{0};
};

inline void StepControl::Start() {
    marks_[0] = std::chrono::steady_clock::now();
    if (watcher_ != nullptr) {
        watcher_->PhaseBegins(*this, 0);
    }
}

inline void StepControl::NextPhase() {
    const std::size_t next = Phase() + 1;
    if (next < MaxPhases) {
        marks_[next] = std::chrono::steady_clock::now();
        ended_ = next;
    }
    done_.store(0, std::memory_order_relaxed);
    phase_.store(next, std::memory_order_release);
    if (watcher_ != nullptr) {
        watcher_->PhaseBegins(*this, next);
    }
}

inline void StepControl::Finish(bool completed) noexcept {
    const std::size_t last = Phase();
    if (completed && last < MaxPhases) {
        marks_[last + 1] = std::chrono::steady_clock::now();
        ended_ = last + 1;
    }
    if (watcher_ != nullptr) {
        watcher_->Ended(*this, completed);
    }
}

inline std::chrono::steady_clock::duration
StepControl::PhaseTime(std::size_t phase) const noexcept {
    return phase < ended_ ? marks_[phase + 1] - marks_[phase]
                          : std::chrono::steady_clock::duration{};
}

} // namespace nivex
