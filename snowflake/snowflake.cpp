// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake/snowflake.h"

#include "snowflake/koch_geometry.h"
#include "snowflake/koch_list.h"
#include "snowflake/parallel_runs.h"
#include "snowflake/step_control.h"

#include <algorithm>
#include <limits>
#include <new>
#include <thread>

namespace nivex {

namespace {

void Place(TVertex& v, Point p, TVertex* next) noexcept {
    v.X = p.X;
    v.Y = p.Y;
    v.Next = next;
}

} // namespace

Snowflake::Snowflake() {
    SetAngleConstants();
    SetThreadCount(0);
}

void Snowflake::SetAngleConstants() {
    cos30_ = StoredCos30();
    sin30_ = 0.5;
}

void Snowflake::SetThreadCount(unsigned threads) noexcept {
    threads_ = threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
}

void Snowflake::BuildTriangle(std::uint16_t S) {
    const TriangleLayout layout = LayOutTriangle(S, cos30_, sin30_);
    // The new triangle gets storage of its own; the old list goes with the old storage, and
    // only once the new one stands.
    VertexLayers fresh;
    TVertex* v = fresh.Push(4);
    Place(v[0], layout.Corner, &v[1]);
    Place(v[1], layout.Apex, &v[2]);
    Place(v[2], layout.RightCorner, &v[3]);
    Place(v[3], layout.Corner, nullptr);
    layers_ = std::move(fresh);
    runs_ = Runs{};
    firstVertex_ = v;
    generation_ = 1;
    sidesPerEdge_ = 1;
}

std::size_t Snowflake::RunSegments(std::size_t run) const noexcept {
    return runs_.Segments[run] << (2 * (generation_ - runs_.Generation));
}

const Snowflake::Runs& Snowflake::CurrentRuns() {
    const std::size_t segments = static_cast<std::size_t>(3 * sidesPerEdge_);
    const std::size_t wanted =
        std::clamp<std::size_t>(segments / MinRunSegments, 1, std::max(threads_, 1u));
    if (runs_.Generation != 0 && runs_.Generation <= generation_ && runs_.Starts.size() == wanted) {
        return runs_;
    }
    Runs runs;
    runs.Starts.reserve(wanted);
    runs.Segments.reserve(wanted);
    runs.Generation = generation_;
    TVertex* v = firstVertex_;
    std::size_t at = 0;
    for (std::size_t i = 0; i < wanted; ++i) {
        const std::size_t end = segments / wanted * (i + 1) + std::min(i + 1, segments % wanted);
        runs.Starts.push_back(v);
        runs.Segments.push_back(end - at);
        if (i + 1 < wanted) {
            for (; at < end; ++at) {
                v = v->Next;
            }
        }
        at = end;
    }
    runs_ = std::move(runs);
    return runs_;
}

void Snowflake::NextGeneration() {
    Step(nullptr);
}

void Snowflake::NextGeneration(StepControl& control) {
    Step(&control);
}

void Snowflake::Step(StepControl* control) {
    // 3 edges of SidesPerEdge segments, 3 new vertices in each.
    if (sidesPerEdge_ > std::numeric_limits<std::size_t>::max() / 9) {
        throw std::bad_alloc();
    }
    // Everything that can throw comes before the first change to the list.
    const Runs& runs = CurrentRuns();
    const std::size_t count = runs.Starts.size();
    std::vector<std::size_t> offsets(count);
    std::vector<std::size_t> done(count);
    for (std::size_t i = 1; i < count; ++i) {
        offsets[i] = offsets[i - 1] + 3 * RunSegments(i - 1);
    }
    TVertex* storage = layers_.Push(static_cast<std::size_t>(9 * sidesPerEdge_));

    // Each run writes a part of the new block of its own, which also spreads the kernel's
    // clearing of fresh pages over the threads.
    RunInParallel(count, [&](std::size_t i) {
        done[i] = RefineRun(runs.Starts[i], RunSegments(i), storage + offsets[i], cos30_, sin30_,
                            control);
    });
    bool whole = true;
    for (std::size_t i = 0; i < count; ++i) {
        whole = whole && done[i] == RunSegments(i);
    }
    // A cancel that comes as the last run ends still takes the step back, as the user asked.
    if (!whole || (control != nullptr && control->Cancelled())) {
        RunInParallel(count, [&](std::size_t i) { CoarsenRun(runs.Starts[i], done[i]); });
        // The user who cancels gets the memory back.
        layers_.Drop();
        throw StepCancelled();
    }
    sidesPerEdge_ = sidesPerEdge_ * 4;
    generation_ = generation_ + 1;
}

bool Snowflake::PreviousGeneration() {
    if (sidesPerEdge_ == 1) {
        return false;
    }
    StepBack(false);
    return true;
}

void Snowflake::UndoNextGeneration() noexcept {
    if (sidesPerEdge_ != 1) {
        StepBack(true);
    }
}

void Snowflake::StepBack(bool release) noexcept {
    generation_ = generation_ - 1;
    sidesPerEdge_ = sidesPerEdge_ >> 2;
    if (runs_.Generation != 0 && runs_.Generation <= generation_) {
        RunInParallel(runs_.Starts.size(),
                      [&](std::size_t i) { CoarsenRun(runs_.Starts[i], RunSegments(i)); });
    } else {
        runs_ = Runs{};
        CoarsenRun(firstVertex_, static_cast<std::size_t>(3 * sidesPerEdge_));
    }
    if (release) {
        layers_.Drop();
    } else {
        layers_.Pop();
    }
}

} // namespace nivex
