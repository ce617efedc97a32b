#include "snowflake/snowflake.h"

#include "snowflake/koch_geometry.h"

#include <cmath>
#include <limits>
#include <new>

namespace nivex {

namespace {

TVertex* MakeVertex(VertexPool& from, Point p) noexcept {
    TVertex* v = from.Take();
    v->X = p.X;
    v->Y = p.Y;
    v->Next = nullptr;
    return v;
}

} // namespace

Snowflake::Snowflake() {
    SetAngleConstants();
}

void Snowflake::SetAngleConstants() {
    cos30_ = StoreDouble(std::sqrt(3.0L) / 2.0L);
    sin30_ = 0.5;
}

// Refines with storage already reserved for three vertices per segment, so nothing can fail
// half-way through the list.
void Snowflake::RefineReserved(TVertex* first) noexcept {
    VertexCursor take(pool_);
    TVertex* a = first;
    while (TVertex* b = a->Next) {
        TVertex* p1 = take.Take();
        TVertex* p2 = take.Take();
        TVertex* p3 = take.Take();
        DivideSegment(*a, *b, cos30_, sin30_, *p1, *p2, *p3);
        p1->Next = p2;
        p2->Next = p3;
        p3->Next = b;
        a->Next = p1;
        a = b;
    }
}

TVertex* Snowflake::NewVertex() {
    pool_.Reserve(1);
    TVertex* v = MakeVertex(pool_, {0.0, 0.0});
    return v;
}

void Snowflake::BuildTriangle(std::uint16_t S) {
    const TriangleLayout layout = LayOutTriangle(S, cos30_, sin30_);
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
    pool_ = std::move(fresh);
    firstVertex_ = v1;
    generation_ = 1;
    sidesPerEdge_ = 1;
}

void Snowflake::Refine(TVertex* first) {
    std::size_t segments = 0;
    for (const TVertex* v = first; v->Next != nullptr; v = v->Next) {
        ++segments;
    }
    if (segments > std::numeric_limits<std::size_t>::max() / 3) {
        throw std::bad_alloc();
    }
    pool_.Reserve(3 * segments);
    RefineReserved(first);
}

void Snowflake::NextGeneration() {
    // 3 edges of SidesPerEdge segments, 3 new vertices in each.
    if (sidesPerEdge_ > std::numeric_limits<std::size_t>::max() / 9) {
        throw std::bad_alloc();
    }
    pool_.Reserve(static_cast<std::size_t>(9 * sidesPerEdge_));
    sidesPerEdge_ = sidesPerEdge_ * 4;
    generation_ = generation_ + 1;
    RefineReserved(firstVertex_);
}

void Snowflake::UnlinkNext(TVertex* v) {
    if (TVertex* w = v->Next) {
        v->Next = w->Next;
        pool_.Give(w);
    }
}

void Snowflake::Coarsen(TVertex* first) {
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

bool Snowflake::PreviousGeneration() {
    if (sidesPerEdge_ == 1) {
        return false;
    }
    Coarsen(firstVertex_);
    generation_ = generation_ - 1;
    sidesPerEdge_ = sidesPerEdge_ >> 2;
    return true;
}

} // namespace nivex
