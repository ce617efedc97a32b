// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/snowflake.h"
#include "snowflake/vertex.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nivex {

// The model's list seen as the tree that its storage makes of it, so that a measure or a drawing
// can take any part of it without walking the list up to there.
//
// The storage holds one block per generation (VertexLayers): the triangle's four vertices, the
// last repeating the first, then for each generation k from 2 on the three vertices that the
// step put into each segment of generation k-1, in the list's order (RefineRun takes them from
// its block in order, and the runs of a step lie in the block in the list's order). So segment i
// of generation k-1, from a to b, became at generation k the four segments a, B[3i], B[3i+1],
// B[3i+2], b, with B the block of generation k; and in the current list B[3i+2].Next is b.
//
// Only the newest block's links still go to the vertices of the generation before (each third
// vertex to the vertex that ends its parent segment); the older blocks' links were taken over by
// the steps since. So the block starts come from the newest block: B_k[0], vertex 1 of
// generation k, is vertex 4^(g-1-k) of generation g-1, which ends that generation's segment
// 4^(g-1-k) - 1. The model must not change while the tree is in use.
class VertexTree {
public:
    explicit VertexTree(const Snowflake& model);

    std::uint16_t Generation() const noexcept { return static_cast<std::uint16_t>(blocks_.size()); }
    // The triangle: four vertices, the last repeating the first.
    const TVertex* Triangle() const noexcept { return blocks_[0]; }
    // The vertices that generation k (from 2 to Generation()) put in, three per segment of
    // generation k-1.
    const TVertex* Block(std::uint16_t k) const noexcept { return blocks_[k - 1]; }

    // Segments of generation k: 3 * 4^(k-1).
    static std::uint64_t Segments(std::uint16_t k) noexcept {
        return std::uint64_t{3} << (2 * (k - 1));
    }

    // Where segment i of the current generation starts, by the structure alone.
    const TVertex* SegmentStart(std::uint64_t i) const noexcept;

private:
    std::vector<const TVertex*> blocks_;
};

} // namespace nivex
