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
// (segments counted before the refinement). The vertices taken out stay where they are.
void CoarsenRun(TVertex* a, std::size_t segments) noexcept;

// Takes v's successor out of the list, if it has one.
void UnlinkNext(TVertex* v) noexcept;

} // namespace nivex
