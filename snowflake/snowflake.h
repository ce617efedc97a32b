// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/vertex.h"
#include "snowflake/vertex_layers.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nivex {

class StepControl;

// The snowflake model: the closed outline (its last vertex repeats the first), its counters,
// the storage that holds its vertices, and the two angle constants.
class Snowflake {
public:
    // Computes the constants; the outline comes with the first BuildTriangle.
    Snowflake();
    Snowflake(const Snowflake&) = delete;
    Snowflake& operator=(const Snowflake&) = delete;

    TVertex* FirstVertex() const noexcept { return firstVertex_; }
    std::uint16_t Generation() const noexcept { return generation_; }
    std::uint64_t SidesPerEdge() const noexcept { return sidesPerEdge_; }
    double Cos30() const noexcept { return cos30_; }
    double Sin30() const noexcept { return sin30_; }

    void BuildTriangle(std::uint16_t S);
    // Refines every segment, on up to ThreadCount threads. Throws std::bad_alloc, the model
    // untouched, when the next generation does not fit.
    void NextGeneration();
    // The same, reporting each segment refined to the control; when the control is cancelled
    // meanwhile, undoes the step, gives its storage back and throws StepCancelled.
    void NextGeneration(StepControl& control);
    bool PreviousGeneration();
    // Takes back the NextGeneration just done, giving its storage back to the system; cannot
    // fail.
    void UndoNextGeneration() noexcept;

    // Threads that a step may use; 0 stands for one per processor core.
    void SetThreadCount(unsigned threads) noexcept;
    unsigned ThreadCount() const noexcept { return threads_; }

    // The storage of the vertices, for inspection by tests and benchmarks.
    const VertexLayers& Storage() const noexcept { return layers_; }

    // Runs shorter than this are not worth a thread of their own.
    static constexpr std::size_t MinRunSegments = 4096;

private:
    // The list cut into runs of equal length, one per thread: where each starts, and how many
    // segments it had at the generation where it was cut. A step forward never removes a
    // vertex, so the cuts hold, each run four times longer, until the model goes below it.
    struct Runs {
        std::vector<TVertex*> Starts;
        std::vector<std::size_t> Segments;
        std::uint16_t Generation = 0;
    };

    // Cos30 := sqrt(3) in extended, halved, stored as a double; Sin30 := 0.5.
    void SetAngleConstants();
    void Step(StepControl* control);
    // One generation back; the storage of the newest goes back to the system when `release`
    // says so, and is kept as the spare otherwise.
    void StepBack(bool release) noexcept;
    // The runs of the current list, cut anew when the ones at hand do not serve.
    const Runs& CurrentRuns();
    std::size_t RunSegments(std::size_t run) const noexcept;

    VertexLayers layers_;
    Runs runs_;
    TVertex* firstVertex_ = nullptr;
    std::uint16_t generation_ = 1;
    std::uint64_t sidesPerEdge_ = 1;
    unsigned threads_ = 1;
    double cos30_ = 0.0;
    double sin30_ = 0.0;
};

} // namespace nivex
