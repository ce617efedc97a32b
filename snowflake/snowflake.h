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
    // Refines every segment, on up to the threads set. Throws std::bad_alloc, the model
    // untouched, when the next generation does not fit.
    void NextGeneration();
    // The same, reporting each segment refined to the control; when the control is cancelled
    // meanwhile, undoes the step, gives its storage back and throws StepCancelled.
    void NextGeneration(StepControl& control);
    bool PreviousGeneration();
    // The same, reporting each segment coarsened to the control; when the control is cancelled
    // meanwhile, links back what it took out and throws StepCancelled.
    bool PreviousGeneration(StepControl& control);

    // Take back the last change, if it was the one named, and do nothing otherwise; neither can
    // fail. A step forward taken back gives its storage back to the system; a step back is taken
    // back by linking in again the vertices that it took out, which it kept.
    void UndoNextGeneration() noexcept;
    void UndoPreviousGeneration() noexcept;

    // Gives back to the system the storage that a step back kept, for taking it back or for the
    // next step forward: the model then holds what its generation uses, and that step back can
    // no longer be taken back.
    void ReleaseSpare() noexcept;

    // Threads that a step may use; 0 stands for one per processor core.
    void SetThreadCount(unsigned threads) noexcept;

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

    // The list of one generation shared among threads: the runs, when they were cut at that
    // generation or below, else the whole list as one run. Each run's new vertices, at the next
    // generation, lie in the newer block from Offset on.
    class Split {
    public:
        Split(const Snowflake& model, std::uint16_t generation) noexcept;
        std::size_t Count() const noexcept { return runs_ != nullptr ? runs_->Starts.size() : 1; }
        TVertex* Start(std::size_t run) const noexcept;
        std::size_t Segments(std::size_t run) const noexcept;
        std::size_t Offset(std::size_t run) const noexcept;

    private:
        const Snowflake& model_;
        const Runs* runs_;
        std::uint16_t generation_;
    };

    // The change that the Undo functions can take back.
    enum class Change : std::uint8_t { None, Forward, Back };

    // Cos30 := sqrt(3) in extended, halved, stored as a double; Sin30 := 0.5.
    void SetAngleConstants();
    void Step(StepControl* control);
    bool StepBack(StepControl* control);
    // Takes out of the list the vertices of the newest generation, the counters one generation
    // back.
    void Coarsen() noexcept;
    // The runs of the current list, cut anew when the ones at hand do not serve.
    const Runs& CurrentRuns();
    bool RunsServe(std::uint16_t generation) const noexcept;

    VertexLayers layers_;
    Runs runs_;
    TVertex* firstVertex_ = nullptr;
    std::uint16_t generation_ = 1;
    std::uint64_t sidesPerEdge_ = 1;
    unsigned threads_ = 1;
    Change last_ = Change::None;
    double cos30_ = 0.0;
    double sin30_ = 0.0;
};

} // namespace nivex
