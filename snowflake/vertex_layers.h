// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/vertex.h"

#include <cstddef>
#include <vector>

namespace nivex {

// 24 bytes where pointers are 8 bytes or doubles align to 8 (armhf); 20 on i386, whose doubles
// align to 4. Every memory figure follows sizeof(TVertex).
static_assert(sizeof(TVertex) == (2 * sizeof(double) + sizeof(TVertex*) + alignof(TVertex) - 1) /
                                     alignof(TVertex) * alignof(TVertex),
              "a vertex is two doubles and a link, nothing more");

// The model's vertices, one block per generation: the triangle's, then the vertices that each
// step forward inserted. A step back frees exactly the newest block, which is kept as the spare
// for the next step forward (or for taking the step back back) and given back to the system one
// step later. A step forward that is taken back gives its block back at once.
class VertexLayers {
public:
    VertexLayers() = default;
    VertexLayers(VertexLayers&& other) noexcept;
    VertexLayers& operator=(VertexLayers&& other) noexcept;
    VertexLayers(const VertexLayers&) = delete;
    VertexLayers& operator=(const VertexLayers&) = delete;
    ~VertexLayers();

    // A new newest block of `count` uninitialised vertices: the spare when it has that size,
    // fresh storage otherwise. Throws std::bad_alloc, the layers as they were, when the storage
    // cannot be had.
    TVertex* Push(std::size_t count);
    // The newest block becomes the spare; the spare before it goes back to the system.
    void Pop() noexcept;
    // The newest block goes back to the system; the spare stays.
    void Drop() noexcept;
    // The spare becomes the newest block again, as it was before the Pop that made it; gives
    // it, or null when there is no spare.
    TVertex* Restore() noexcept;
    // The spare goes back to the system.
    void ReleaseSpare() noexcept;
    // The first vertex of the newest block, null when there is none.
    TVertex* Newest() const noexcept { return blocks_.empty() ? nullptr : blocks_.back().First; }

    // Vertices that the blocks hold, the spare's included.
    std::size_t Capacity() const noexcept;
    // Vertices of the spare block.
    std::size_t Spare() const noexcept { return spare_.Count; }
    std::size_t BlockCount() const noexcept { return blocks_.size() + (spare_.First ? 1 : 0); }

private:
    struct Block {
        TVertex* First = nullptr;
        std::size_t Count = 0;
    };

    void ReleaseAll() noexcept;

    std::vector<Block> blocks_;
    Block spare_;
};

} // namespace nivex
