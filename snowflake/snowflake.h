#pragma once

#include <cstdint>

namespace nivex {

// One vertex of the outline, in pixels, y growing downward.
struct TVertex {
    double X;
    double Y;
    TVertex* Next;
};

// The model: the closed outline (its last vertex repeats the first) and its counters.
extern TVertex* FirstVertex;
extern std::uint16_t Generation;
extern std::uint64_t SidesPerEdge;
extern double Cos30;
extern double Sin30;

// Cos30 := sqrt(3) in extended, halved, stored as a double; Sin30 := 0.5.
void SetAngleConstants();

TVertex* NewVertex();
void BuildTriangle(std::uint16_t S);
void Refine(TVertex* first);
// Throws std::bad_alloc, model untouched, when the next generation does not fit.
void NextGeneration();
void UnlinkNext(TVertex* v);
void Coarsen(TVertex* first);
bool PreviousGeneration();

} // namespace nivex
