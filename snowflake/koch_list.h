// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/vertex.h"

#include <cstddef>

namespace nivex {

class StepControl;

// Segments of the list from first: its vertices but the last.
std::size_t CountSegments(const TVertex* first) noexcept;

// Puts the three von Koch points into each of the `segments` segments that follow a, taking
// the new vertices from out in order (three per segment). With a control, stops early when it
// is cancelled and reports the work done; gives the segments refined, each wholly.
std::size_t RefineRun(TVertex* a, std::size_t segments, TVertex* out, double cos30, double sin30,
                      StepControl* control = nullptr) noexcept;

// Takes out the three vertices that a refinement put after each of `segments` vertices from a
// (segments counted before the refinement). The vertices taken out stay where they are, still
// linked to each other and to the vertex that follows them. With a control, stops early when it
// is cancelled and reports the work done; gives the segments coarsened.
std::size_t CoarsenRun(TVertex* a, std::size_t segments, StepControl* control = nullptr) noexcept;

// Links back the vertices that CoarsenRun took out of `segments` segments from a, which a
// refinement took from `out` in order, three per segment.
void RelinkRun(TVertex* a, std::size_t segments, TVertex* out) noexcept;

// Takes v's successor out of the list, if it has one.
void UnlinkNext(TVertex* v) noexcept;

} // namespace nivex
