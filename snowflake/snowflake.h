#pragma once

#include "snowflake/vertex.h"
#include "snowflake/vertex_pool.h"

#include <cstdint>

namespace nivex {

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

    TVertex* NewVertex();
    void BuildTriangle(std::uint16_t S);
    void Refine(TVertex* first);
    // Throws std::bad_alloc, model untouched, when the next generation does not fit.
    void NextGeneration();
    void UnlinkNext(TVertex* v);
    void Coarsen(TVertex* first);
    bool PreviousGeneration();

    // The storage of the vertices, for inspection by tests and benchmarks.
    const VertexPool& Storage() const noexcept { return pool_; }

private:
    // Cos30 := sqrt(3) in extended, halved, stored as a double; Sin30 := 0.5.
    void SetAngleConstants();
    void RefineReserved(TVertex* first) noexcept;

    VertexPool pool_;
    TVertex* firstVertex_ = nullptr;
    std::uint16_t generation_ = 1;
    std::uint64_t sidesPerEdge_ = 1;
    double cos30_ = 0.0;
    double sin30_ = 0.0;
};

} // namespace nivex
