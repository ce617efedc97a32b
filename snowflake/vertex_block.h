#pragma once

#include "snowflake/vertex.h"

#include <cstddef>

namespace nivex {

// Raw storage for `count` vertices in one piece, uninitialised. Throws std::bad_alloc when the
// system does not report that much memory as available, or when the allocation fails.
TVertex* AllocateVertexBlock(std::size_t count);
void ReleaseVertexBlock(TVertex* block) noexcept;

} // namespace nivex
