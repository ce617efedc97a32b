// SPDX-License-Identifier: GPL-3.0-or-later
// The engine as the page's tests build it, beside the page's own: the same module, with one way
// more into a running step, which the page does without.
#include "snowflake_web/nivex_engine.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>

namespace nivex {
namespace {

// Cancels every step once that share of its longest phase's units is done in a phase, as a user
// would who waits that long; in front of the engine's own watcher.
class CancelAtShare final : public StepWatcher {
public:
    CancelAtShare(Engine& engine, double share)
        : engine_(engine), next_(engine.Square().Watcher()), share_(share) {}
    StepWatcher* Next() const { return next_; }

    void PhaseBegins(StepControl& control, std::size_t phase) override {
        if (phase == 0) {
            std::uint64_t most = 0;
            if (const SquareStep* step = engine_.Step()) {
                for (const StepPhase& p : step->Phases()) {
                    most = std::max(most, p.Units);
                }
            }
            units_.store(std::max<std::uint64_t>(1, static_cast<std::uint64_t>(
                                                        share_ * static_cast<double>(most))));
        }
        if (next_ != nullptr) {
            next_->PhaseBegins(control, phase);
        }
    }
    void Added(StepControl& control, std::uint64_t done) noexcept override {
        if (done >= units_.load()) {
            control.Cancel();
        }
        if (next_ != nullptr) {
            next_->Added(control, done);
        }
    }

private:
    Engine& engine_;
    StepWatcher* next_;
    double share_;
    std::atomic<std::uint64_t> units_{UINT64_MAX};
};

std::unique_ptr<CancelAtShare> cancelAt;

// 0 leaves the steps alone again. Between commands only.
void SetCancelAt(Engine& engine, double share) {
    if (cancelAt != nullptr) {
        engine.Square().Watch(cancelAt->Next());
        cancelAt.reset();
    }
    if (share > 0) {
        cancelAt = std::make_unique<CancelAtShare>(engine, share);
        engine.Square().Watch(cancelAt.get());
    }
}

} // namespace
} // namespace nivex

EMSCRIPTEN_BINDINGS(nivex_engine_seams) {
    emscripten::function("setCancelAt", &nivex::SetCancelAt);
}
