// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake/vertex_layers.h"

#include "snowflake/vertex_block.h"

#include <utility>

namespace nivex {

// The exchanges leave the other object with no blocks and a null spare. A plain copy of the spare
// would leave two owners, and both destructors would release it.
VertexLayers::VertexLayers(VertexLayers&& other) noexcept
    : blocks_(std::exchange(other.blocks_, {})), spare_(std::exchange(other.spare_, {})) {}

VertexLayers& VertexLayers::operator=(VertexLayers&& other) noexcept {
    if (this != &other) {
        // The blocks held so far must go before their pointers are overwritten. The test for
        // self-assignment keeps this from releasing the very blocks about to be taken.
        ReleaseAll();
        blocks_ = std::exchange(other.blocks_, {});
        spare_ = std::exchange(other.spare_, {});
    }
    return *this;
}

VertexLayers::~VertexLayers() {
    ReleaseAll();
}

void VertexLayers::ReleaseAll() noexcept {
    ReleaseSpare();
    for (const Block& block : blocks_) {
        ReleaseVertexBlock(block.First, block.Count);
    }
    blocks_.clear();
}

void VertexLayers::ReleaseSpare() noexcept {
    if (spare_.First != nullptr) {
        ReleaseVertexBlock(spare_.First, spare_.Count);
        spare_ = {};
    }
}

TVertex* VertexLayers::Push(std::size_t count) {
    // Everything that can throw comes before the first change.
    blocks_.reserve(blocks_.size() + 1);
    // Only an exact match will do, as Count is also the size with which the block is later
    // released.
    if (spare_.First != nullptr && spare_.Count == count) {
        blocks_.push_back(std::exchange(spare_, {}));
        return blocks_.back().First;
    }
    TVertex* block = AllocateVertexBlock(count);
    // The old spare goes only once the new block is there, so a failed allocation leaves it in
    // place. For a moment both are held.
    ReleaseSpare();
    blocks_.push_back({block, count});
    return block;
}

void VertexLayers::Pop() noexcept {
    if (blocks_.empty()) {
        return;
    }
    // The older spare must be released before it is overwritten, or its block would be lost. With
    // no blocks the method has already returned, and the spare is kept.
    ReleaseSpare();
    spare_ = blocks_.back();
    blocks_.pop_back();
}

// The block does not pass through the spare. If the Push before took the spare, that slot is
// empty, and after Drop there is nothing to restore.
void VertexLayers::Drop() noexcept {
    if (blocks_.empty()) {
        return;
    }
    ReleaseVertexBlock(blocks_.back().First, blocks_.back().Count);
    blocks_.pop_back();
}

TVertex* VertexLayers::Restore() noexcept {
    if (spare_.First == nullptr) {
        return nullptr;
    }
    // The Pop left room for it: a vector keeps its capacity when it shrinks.
    blocks_.push_back(std::exchange(spare_, {}));
    return blocks_.back().First;
}

// Without a spare its Count is 0, since each place that empties it resets the whole Block, so no
// test is needed.
std::size_t VertexLayers::Capacity() const noexcept {
    std::size_t total = spare_.Count;
    for (const Block& block : blocks_) {
        total += block.Count;
    }
    return total;
}

} // namespace nivex
