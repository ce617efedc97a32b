// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake/snowflake.h"

#include "extended/floating_environment.h"
#include "snowflake/koch_geometry.h"
#include "snowflake/koch_list.h"
#include "snowflake/parallel_runs.h"
#include "snowflake/step_control.h"

#include <algorithm>
#include <cassert>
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

// hardware_concurrency may return 0 when the count is unknown, hence the floor of one thread.
void Snowflake::SetThreadCount(unsigned threads) noexcept {
    threads_ = threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
}

void Snowflake::BuildTriangle(std::uint16_t S) {
    const TriangleLayout layout = LayOutTriangle(S, cos30_, sin30_);
    // The new triangle gets storage of its own; the old list goes with the old storage, and
    // only once the new one stands.
    VertexLayers fresh;
    // Four vertices for three segments: the last repeats the first corner, and its null Next ends
    // the list. A throw from Push leaves the old model as it was.
    TVertex* v = fresh.Push(4);
    Place(v[0], layout.Corner, &v[1]);
    Place(v[1], layout.Apex, &v[2]);
    Place(v[2], layout.RightCorner, &v[3]);
    Place(v[3], layout.Corner, nullptr);
    layers_ = std::move(fresh);
    // The old runs point into the storage just replaced, so they must go with it.
    runs_ = Runs{};
    firstVertex_ = v;
    generation_ = 1;
    sidesPerEdge_ = 1;
    last_ = Change::None;
}

// Generation 0 marks runs that were never cut or were cleared. Runs cut later than the asked
// generation do not serve, since they may start at vertices that it lacks.
bool Snowflake::RunsServe(std::uint16_t generation) const noexcept {
    return runs_.Generation != 0 && runs_.Generation <= generation;
}

Snowflake::Split::Split(const Snowflake& model, std::uint16_t generation) noexcept
    : model_(model), runs_(model.RunsServe(generation) ? &model.runs_ : nullptr),
      generation_(generation) {}

TVertex* Snowflake::Split::Start(std::size_t run) const noexcept {
    return runs_ != nullptr ? runs_->Starts[run] : model_.firstVertex_;
}

// Each generation multiplies the segments by four, a shift by two bits. Without runs, generation 3
// gives 3 << 4 = 48 segments; a run cut two generations earlier has 16 times its recorded length.
std::size_t Snowflake::Split::Segments(std::size_t run) const noexcept {
    if (runs_ == nullptr) {
        return std::size_t{3} << (2 * (generation_ - 1));
    }
    return runs_->Segments[run] << (2 * (generation_ - runs_->Generation));
}

// Every segment of the earlier runs takes three new vertices, so runs of 10 and 12 segments put
// the third run's part at 30 + 36 = 66.
std::size_t Snowflake::Split::Offset(std::size_t run) const noexcept {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < run; ++i) {
        offset += 3 * Segments(i);
    }
    return offset;
}

const Snowflake::Runs& Snowflake::CurrentRuns() {
    const std::size_t segments = static_cast<std::size_t>(3 * sidesPerEdge_);
    // One run per full MinRunSegments, at least one and at most one per thread: 12288 segments
    // give 3 runs on 8 threads, 3072 give one.
    const std::size_t wanted =
        std::clamp<std::size_t>(segments / MinRunSegments, 1, std::max(threads_, 1u));
    if (RunsServe(generation_) && runs_.Starts.size() == wanted) {
        return runs_;
    }
    Runs runs;
    runs.Starts.reserve(wanted);
    runs.Segments.reserve(wanted);
    runs.Generation = generation_;
    TVertex* v = firstVertex_;
    std::size_t at = 0;
    for (std::size_t i = 0; i < wanted; ++i) {
        // The remainder goes one segment each to the first runs: 49152 segments in 5 runs end at
        // 9831, 19662, 29492, 39322 and 49152.
        const std::size_t end = segments / wanted * (i + 1) + std::min(i + 1, segments % wanted);
        runs.Starts.push_back(v);
        runs.Segments.push_back(end - at);
        // Finding a start means walking the list, so the walk ends at the last run's start.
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

bool Snowflake::PreviousGeneration() {
    return StepBack(nullptr);
}

bool Snowflake::PreviousGeneration(StepControl& control) {
    return StepBack(&control);
}

void Snowflake::Step(StepControl* control) {
    // The refinement rounds as the program expects only on a thread that is set up for it.
    assert(x87::ThreadIsSetUp());
    // 3 edges of SidesPerEdge segments, 3 new vertices in each.
    if (sidesPerEdge_ > std::numeric_limits<std::size_t>::max() / 9) {
        throw std::bad_alloc();
    }
    // Everything that can throw comes before the first change to the list.
    CurrentRuns();
    // Counts segments as they are before the refinement, which is also what CoarsenRun and
    // RelinkRun expect. It refers to runs_, which must stay unchanged while the split is in use.
    const Split split(*this, generation_);
    std::vector<std::size_t> done(split.Count());
    TVertex* storage = layers_.Push(static_cast<std::size_t>(9 * sidesPerEdge_));

    // Each run writes a part of the new block of its own, which also spreads the kernel's
    // clearing of fresh pages over the threads.
    RunInParallel(split.Count(), [&](std::size_t i) {
        done[i] = RefineRun(split.Start(i), split.Segments(i), storage + split.Offset(i), cos30_,
                            sin30_, control);
    });
    bool whole = true;
    for (std::size_t i = 0; i < split.Count(); ++i) {
        whole = whole && done[i] == split.Segments(i);
    }
    // A cancel that comes as the last run ends still takes the step back, as the user asked.
    if (!whole || (control != nullptr && control->Cancelled())) {
        // Takes out only what each run finished, and without the control, which is already
        // cancelled and would stop this too. The list must let go of the new block before it is
        // dropped.
        RunInParallel(split.Count(), [&](std::size_t i) { CoarsenRun(split.Start(i), done[i]); });
        // The user who cancels gets the memory back.
        layers_.Drop();
        throw StepCancelled();
    }
    sidesPerEdge_ = sidesPerEdge_ * 4;
    generation_ = generation_ + 1;
    last_ = Change::Forward;
}

bool Snowflake::StepBack(StepControl* control) {
    // One side per edge is the bare triangle, with nothing to take back.
    if (sidesPerEdge_ == 1) {
        return false;
    }
    // The split is by the coarser generation, whose vertices stay. Runs cut at the current
    // generation do not serve it, and the whole list is then coarsened as one run.
    const Split split(*this, static_cast<std::uint16_t>(generation_ - 1));
    std::vector<std::size_t> done(split.Count());
    TVertex* const newest = layers_.Newest();
    RunInParallel(split.Count(), [&](std::size_t i) {
        done[i] = CoarsenRun(split.Start(i), split.Segments(i), control);
    });
    bool whole = true;
    for (std::size_t i = 0; i < split.Count(); ++i) {
        whole = whole && done[i] == split.Segments(i);
    }
    if (!whole || (control != nullptr && control->Cancelled())) {
        // The block still holds the vertices three per segment in list order, so each run's offset
        // and finished count are enough to link them back.
        RunInParallel(split.Count(), [&](std::size_t i) {
            RelinkRun(split.Start(i), done[i], newest + split.Offset(i));
        });
        throw StepCancelled();
    }
    generation_ = generation_ - 1;
    sidesPerEdge_ = sidesPerEdge_ >> 2;
    // Runs cut at the generation just left may start at vertices no longer in the list.
    if (!RunsServe(generation_)) {
        runs_ = Runs{};
    }
    layers_.Pop();
    last_ = Change::Back;
    return true;
}

void Snowflake::Coarsen() noexcept {
    // The counters go back first, so that the split below counts the segments that remain.
    generation_ = generation_ - 1;
    sidesPerEdge_ = sidesPerEdge_ >> 2;
    const Split split(*this, generation_);
    RunInParallel(split.Count(),
                  [&](std::size_t i) { CoarsenRun(split.Start(i), split.Segments(i)); });
    if (!RunsServe(generation_)) {
        runs_ = Runs{};
    }
}

void Snowflake::UndoNextGeneration() noexcept {
    if (last_ != Change::Forward) {
        return;
    }
    Coarsen();
    layers_.Drop();
    last_ = Change::None;
}

void Snowflake::UndoPreviousGeneration() noexcept {
    if (last_ != Change::Back) {
        return;
    }
    // The generation is already the coarser one, as the split needs. Offsets follow list order, so
    // this split need not cut the list as the refinement did.
    const Split split(*this, generation_);
    TVertex* const block = layers_.Restore();
    RunInParallel(split.Count(), [&](std::size_t i) {
        RelinkRun(split.Start(i), split.Segments(i), block + split.Offset(i));
    });
    generation_ = generation_ + 1;
    sidesPerEdge_ = sidesPerEdge_ * 4;
    last_ = Change::None;
}

void Snowflake::ReleaseSpare() noexcept {
    layers_.ReleaseSpare();
    // Without the kept vertices a step back cannot be undone. A step forward still can, as that
    // needs only the list itself.
    if (last_ == Change::Back) {
        last_ = Change::None;
    }
}

} // namespace nivex
