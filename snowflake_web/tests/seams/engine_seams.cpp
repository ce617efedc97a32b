// SPDX-License-Identifier: GPL-3.0-or-later
// The engine as the page's tests build it, beside the page's own: the same module, with the
// tests' ways into a running step, which the page does without.
#include "snowflake_web/nivex_engine.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <emscripten/bind.h>
#include <memory>
#include <mutex>

namespace nivex {
namespace {

// In front of the engine's own watcher, from the first use of a seam on: every step cancelled
// once a share of its longest phase's units is done in a phase, as a user would who waits that
// long; and the next step held at the start of a phase until released.
class EngineSeams final : public StepWatcher {
public:
    explicit EngineSeams(Engine& engine) : engine_(engine), next_(engine.Square().Watcher()) {
        engine.Square().Watch(this);
    }

    void SetCancelAt(double share) { share_ = share; }
    void HoldAt(int phase) {
        const std::lock_guard lock(mutex_);
        holdAt_ = phase;
    }
    bool Held() {
        const std::lock_guard lock(mutex_);
        return held_;
    }
    void Release() {
        {
            const std::lock_guard lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }

    void PhaseBegins(StepControl& control, std::size_t phase) override {
        if (phase == 0) {
            std::uint64_t units = UINT64_MAX;
            if (const SquareStep* step = engine_.Step(); step != nullptr && share_ > 0) {
                std::uint64_t most = 0;
                for (const StepPhase& p : step->Phases()) {
                    most = std::max(most, p.Units);
                }
                units = std::max<std::uint64_t>(
                    1, static_cast<std::uint64_t>(share_ * static_cast<double>(most)));
            }
            cancelAt_.store(units);
        }
        if (next_ != nullptr) {
            next_->PhaseBegins(control, phase);
        }
        std::unique_lock lock(mutex_);
        if (holdAt_ == static_cast<int>(phase)) {
            holdAt_ = -1;
            held_ = true;
            released_.wait(lock, [this] { return !held_; });
        }
    }
    void Added(StepControl& control, std::uint64_t done) noexcept override {
        if (done >= cancelAt_.load()) {
            control.Cancel();
        }
        if (next_ != nullptr) {
            next_->Added(control, done);
        }
    }

private:
    Engine& engine_;
    StepWatcher* next_;
    double share_ = 0;
    std::atomic<std::uint64_t> cancelAt_{UINT64_MAX};
    std::mutex mutex_;
    std::condition_variable released_;
    int holdAt_ = -1;
    bool held_ = false;
};

std::unique_ptr<EngineSeams> seams;

EngineSeams& SeamsOf(Engine& engine) {
    if (seams == nullptr) {
        seams = std::make_unique<EngineSeams>(engine);
    }
    return *seams;
}

// Between commands: 0 leaves the steps alone again.
void SetCancelAt(Engine& engine, double share) {
    SeamsOf(engine).SetCancelAt(share);
}

// The next step waits at the start of its phase of that index, on its own thread, until
// released; only where the work runs beside the worker's thread.
void HoldAt(Engine& engine, int phase) {
    SeamsOf(engine).HoldAt(phase);
}

bool Held() {
    return seams != nullptr && seams->Held();
}

void Release() {
    if (seams != nullptr) {
        seams->Release();
    }
}

} // namespace
} // namespace nivex

EMSCRIPTEN_BINDINGS(nivex_engine_seams) {
    emscripten::function("setCancelAt", &nivex::SetCancelAt);
    emscripten::function("holdAt", &nivex::HoldAt);
    emscripten::function("held", &nivex::Held);
    emscripten::function("release", &nivex::Release);
}
