// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake/koch_list.h"

#include "snowflake/koch_geometry.h"
#include "snowflake/step_control.h"

#include <algorithm>

namespace nivex {

namespace {

// Segments between two looks at the control: a few hundred microseconds of work.
constexpr std::size_t ChunkSegments = 1 << 16;

// Moves both a and out past the work done, so that RefineRun's next chunk goes on where this one
// ended.
void RefineChunk(TVertex*& a, std::size_t segments, TVertex*& out, const double& cos30,
                 const double& sin30) noexcept {
    TVertex* from = a;
    TVertex* take = out;
    for (std::size_t i = 0; i < segments; ++i) {
        // Read before from->Next is overwritten below, as that link is the only way to the rest of
        // the list.
        TVertex* b = from->Next;
        TVertex* p1 = take;
        TVertex* p2 = take + 1;
        TVertex* p3 = take + 2;
        take += 3;
        DivideSegment(*from, *b, cos30, sin30, *p1, *p2, *p3);
        p1->Next = p2;
        p2->Next = p3;
        p3->Next = b;
        from->Next = p1;
        from = b;
    }
    a = from;
    out = take;
}

} // namespace

// Needs a vertex to start from; a lone one gives 0.
std::size_t CountSegments(const TVertex* first) noexcept {
    std::size_t segments = 0;
    for (const TVertex* v = first; v->Next != nullptr; v = v->Next) {
        ++segments;
    }
    return segments;
}

// The control is asked only between chunks, so a cancelled run still ends on a whole segment, and
// the count returned is what CoarsenRun needs to take the work out again.
std::size_t RefineRun(TVertex* a, std::size_t segments, TVertex* out, double cos30, double sin30,
                      StepControl* control) noexcept {
    std::size_t done = 0;
    while (done < segments) {
        if (control != nullptr && control->Cancelled()) {
            break;
        }
        const std::size_t chunk = std::min(ChunkSegments, segments - done);
        RefineChunk(a, chunk, out, cos30, sin30);
        done += chunk;
        if (control != nullptr) {
            control->Add(chunk);
        }
    }
    return done;
}

std::size_t CoarsenRun(TVertex* a, std::size_t segments, StepControl* control) noexcept {
    std::size_t done = 0;
    while (done < segments) {
        if (control != nullptr && control->Cancelled()) {
            break;
        }
        const std::size_t chunk = std::min(ChunkSegments, segments - done);
        for (std::size_t i = 0; i < chunk; ++i) {
            // After a refinement the order is a, p1, p2, p3, b, so the old neighbour lies four
            // links on. Only a's link changes, which leaves p3 pointing at b for RelinkRun.
            TVertex* b = a->Next->Next->Next->Next;
            a->Next = b;
            a = b;
        }
        done += chunk;
        if (control != nullptr) {
            control->Add(chunk);
        }
    }
    return done;
}

void RelinkRun(TVertex* a, std::size_t segments, TVertex* out) noexcept {
    for (std::size_t i = 0; i < segments; ++i) {
        TVertex* p1 = out + 3 * i;
        a->Next = p1;
        // The third vertex of each group still links to the segment's old end, which starts the
        // next segment. The block at out must therefore be unchanged since the vertices were taken
        // out.
        a = p1[2].Next;
    }
}

// The vertex taken out is not freed and keeps its own link.
void UnlinkNext(TVertex* v) noexcept {
    if (TVertex* w = v->Next) {
        v->Next = w->Next;
    }
}

} // namespace nivex
