/*
 * Hands out vertices from large blocks and takes them back for reuse. Reserve does the part that
 * can fail: it makes the free list and the fresh tail of the newest block together cover the count
 * asked for. Take relies on that, using the free list first and then the tail, without a check of
 * its own. Blocks are released only when the pool is destroyed or assigned over, so vertex
 * addresses stay valid until then.
 */
#include "snowflake/vertex_pool.h"

#include "snowflake/vertex_block.h"

#include <algorithm>
#include <utility>

namespace nivex {

VertexPool::VertexPool(VertexPool&& other) noexcept
    : blocks_(std::move(other.blocks_)), free_(std::exchange(other.free_, nullptr)),
      freeCount_(std::exchange(other.freeCount_, 0)), fresh_(std::exchange(other.fresh_, nullptr)),
      freshEnd_(std::exchange(other.freshEnd_, nullptr)) {
    other.blocks_.clear();
}

VertexPool& VertexPool::operator=(VertexPool&& other) noexcept {
    if (this != &other) {
        ReleaseAll();
        blocks_ = std::move(other.blocks_);
        other.blocks_.clear();
        free_ = std::exchange(other.free_, nullptr);
        freeCount_ = std::exchange(other.freeCount_, 0);
        fresh_ = std::exchange(other.fresh_, nullptr);
        freshEnd_ = std::exchange(other.freshEnd_, nullptr);
    }
    return *this;
}

VertexPool::~VertexPool() {
    ReleaseAll();
}

void VertexPool::ReleaseAll() noexcept {
    for (const Block& block : blocks_) {
        ReleaseVertexBlock(block.First);
    }
    blocks_.clear();
    // The free list and the fresh range point into the blocks just released, so they must be reset
    // with them.
    free_ = nullptr;
    freeCount_ = 0;
    fresh_ = freshEnd_ = nullptr;
}

void VertexPool::Reserve(std::size_t count) {
    const std::size_t spare = Spare();
    if (count <= spare) {
        return;
    }
    // Everything that can throw comes before the first change to the pool.
    blocks_.reserve(blocks_.size() + 1);
    // Only the shortfall is allocated, but at least the minimum: with 100 spare, a request for
    // 5000 adds a block of 4900, and one for 200 adds 4096.
    const std::size_t blockCount = std::max(count - spare, MinBlockVertices);
    TVertex* block = AllocateVertexBlock(blockCount);

    // The tail of the previous block would be lost behind the new one: keep it as free.
    while (fresh_ != freshEnd_) {
        Give(fresh_++);
    }
    blocks_.push_back({block, blockCount});
    fresh_ = block;
    freshEnd_ = block + blockCount;
}

std::size_t VertexPool::Capacity() const noexcept {
    std::size_t total = 0;
    for (const Block& block : blocks_) {
        total += block.Count;
    }
    return total;
}

} // namespace nivex
