// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/vertex.h"

#include <cstddef>

namespace nivex {

// Raw storage for `count` vertices in one piece, uninitialised, straight from the system so
// that releasing it gives the memory back. Throws std::bad_alloc when the system does not
// report that much memory as usable for one step, or when the allocation fails.
TVertex* AllocateVertexBlock(std::size_t count);
// `count` as it was allocated.
void ReleaseVertexBlock(TVertex* block, std::size_t count) noexcept;

} // namespace nivex
