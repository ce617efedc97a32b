#include "snowflake/snowflake.h"

#include "snowflake/koch_geometry.h"
#include "snowflake/model_storage.h"

#include <cmath>
#include <limits>
#include <new>

namespace nivex {

TVertex* FirstVertex = nullptr;
std::uint16_t Generation = 1;
std::uint64_t SidesPerEdge = 1;
double Cos30 = 0.0;
double Sin30 = 0.0;

namespace {

VertexPool pool;

TVertex* MakeVertex(VertexPool& from, Point p) noexcept {
    TVertex* v = from.Take();
    v->X = p.X;
    v->Y = p.Y;
    v->Next = nullptr;
    return v;
}

// Refines with storage already reserved for three vertices per segment, so nothing can fail
// half-way through the list.
void RefineReserved(TVertex* first) noexcept {
    VertexCursor take(pool);
    TVertex* a = first;
    while (TVertex* b = a->Next) {
        TVertex* p1 = take.Take();
        TVertex* p2 = take.Take();
        TVertex* p3 = take.Take();
        DivideSegment(*a, *b, Cos30, Sin30, *p1, *p2, *p3);
        p1->Next = p2;
        p2->Next = p3;
        p3->Next = b;
        a->Next = p1;
        a = b;
    }
}

} // namespace

const VertexPool& ModelStorage() noexcept {
    return pool;
}

void SetAngleConstants() {
    Cos30 = StoredCos30();
    Sin30 = 0.5;
}

TVertex* NewVertex() {
    pool.Reserve(1);
    TVertex* v = MakeVertex(pool, {0.0, 0.0});
    return v;
}

void BuildTriangle(std::uint16_t S) {
    const TriangleLayout layout = LayOutTriangle(S, Cos30, Sin30);
    // The new triangle gets storage of its own; the old list goes with the old storage, and
    // only once the new one stands.
    VertexPool fresh;
    fresh.Reserve(4);
    TVertex* v1 = MakeVertex(fresh, layout.Corner);
    TVertex* v2 = MakeVertex(fresh, layout.Apex);
    TVertex* v3 = MakeVertex(fresh, layout.RightCorner);
    TVertex* v4 = MakeVertex(fresh, layout.Corner);
    v1->Next = v2;
    v2->Next = v3;
    v3->Next = v4;
    pool = std::move(fresh);
    FirstVertex = v1;
    Generation = 1;
    SidesPerEdge = 1;
}

void Refine(TVertex* first) {
    std::size_t segments = 0;
    for (const TVertex* v = first; v->Next != nullptr; v = v->Next) {
        ++segments;
    }
    if (segments > std::numeric_limits<std::size_t>::max() / 3) {
        throw std::bad_alloc();
    }
    pool.Reserve(3 * segments);
    RefineReserved(first);
}

void NextGeneration() {
    // 3 edges of SidesPerEdge segments, 3 new vertices in each.
    if (SidesPerEdge > std::numeric_limits<std::size_t>::max() / 9) {
        throw std::bad_alloc();
    }
    pool.Reserve(static_cast<std::size_t>(9 * SidesPerEdge));
    SidesPerEdge = SidesPerEdge * 4;
    Generation = Generation + 1;
    RefineReserved(FirstVertex);
}

void UnlinkNext(TVertex* v) {
    if (TVertex* w = v->Next) {
        v->Next = w->Next;
        pool.Give(w);
    }
}

void Coarsen(TVertex* first) {
    TVertex* cursor = first;
    while (cursor->Next != nullptr) {
        UnlinkNext(cursor);
        UnlinkNext(cursor);
        UnlinkNext(cursor);
        if (cursor->Next != nullptr) {
            cursor = cursor->Next;
        }
    }
}

bool PreviousGeneration() {
    if (SidesPerEdge == 1) {
        return false;
    }
    Coarsen(FirstVertex);
    Generation = Generation - 1;
    SidesPerEdge = SidesPerEdge >> 2;
    return true;
}

} // namespace nivex
