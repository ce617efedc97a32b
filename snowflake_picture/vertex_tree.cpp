// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_picture/vertex_tree.h"

#include <cassert>

namespace nivex {

VertexTree::VertexTree(const Snowflake& model) {
    const std::uint16_t generation = model.Generation();
    blocks_.assign(generation, nullptr);
    blocks_[0] = model.FirstVertex();
    if (generation >= 2) {
        const TVertex* newest = model.Storage().Newest();
        blocks_[generation - 1] = newest;
        // B_k[0] is vertex 4^(g-1-k) of generation g-1, where segment 4^(g-1-k) - 1 of
        // generation g-1 ends: the last of the three vertices that the newest block put into
        // that segment links to it.
        std::uint64_t j = 1;
        for (std::uint16_t k = static_cast<std::uint16_t>(generation - 1); k >= 2; --k, j *= 4) {
            blocks_[k - 1] = newest[3 * (j - 1) + 2].Next;
        }
    }
    // One block per generation, the spare aside.
    assert(model.Storage().BlockCount() - (model.Storage().Spare() != 0 ? 1 : 0) == generation);
}

const TVertex* VertexTree::SegmentStart(std::uint64_t i) const noexcept {
    // Down the generations: a segment whose index is a multiple of 4 starts where its parent
    // starts, any other at one of the three vertices its parent's refinement put in.
    for (std::uint16_t k = Generation(); k >= 2; --k) {
        if (i % 4 != 0) {
            return Block(k) + (3 * (i / 4) + i % 4 - 1);
        }
        i /= 4;
    }
    return Triangle() + i;
}

} // namespace nivex
