// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake/vertex_block.h"

#include "snowflake/available_memory.h"
#include "snowflake/system_pages.h"

#include <limits>
#include <new>

namespace nivex {

TVertex* AllocateVertexBlock(std::size_t count) {
    // Checked by division, as the product itself could wrap round to a small size, and the block
    // would then be far shorter than the caller believes.
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(TVertex)) {
        throw std::bad_alloc();
    }
    const std::size_t bytes = count * sizeof(TVertex);
    // When the system reports no figure the check is skipped, and the mapping alone decides
    // whether the block can be had.
    if (const auto available = AvailableMemory();
        available && bytes > UsableForOneStep(*available)) {
        throw std::bad_alloc();
    }
    void* block = MapPages(bytes);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return static_cast<TVertex*>(block);
}

void ReleaseVertexBlock(TVertex* block, std::size_t count) noexcept {
    UnmapPages(block, count * sizeof(TVertex));
}

} // namespace nivex
