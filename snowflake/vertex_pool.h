#pragma once

#include "snowflake/vertex.h"

#include <cstddef>
#include <vector>

namespace nivex {

static_assert(sizeof(TVertex) == 24, "a vertex is two doubles and a link, nothing more");

// Vertices in a few large blocks, 24 bytes each with no header. Vertices given back are kept
// on a free list threaded through Next and taken again before fresh storage.
class VertexPool {
public:
    VertexPool() = default;
    VertexPool(VertexPool&& other) noexcept;
    VertexPool& operator=(VertexPool&& other) noexcept;
    VertexPool(const VertexPool&) = delete;
    VertexPool& operator=(const VertexPool&) = delete;
    ~VertexPool();

    // Makes sure the next `count` calls of Take succeed. Throws std::bad_alloc and leaves the
    // pool as it was when the storage cannot be had.
    void Reserve(std::size_t count);

    // One vertex, uninitialised. Only after Reserve has promised it.
    TVertex* Take() noexcept;

    void Give(TVertex* v) noexcept {
        v->Next = free_;
        free_ = v;
        ++freeCount_;
    }

    // Vertices that Take can hand out without new storage.
    std::size_t Spare() const noexcept {
        return freeCount_ + static_cast<std::size_t>(freshEnd_ - fresh_);
    }
    // Vertices that the blocks hold, in use or not.
    std::size_t Capacity() const noexcept;
    std::size_t BlockCount() const noexcept { return blocks_.size(); }

    // Small refinements share one block rather than each getting its own.
    static constexpr std::size_t MinBlockVertices = 4096;

private:
    friend class VertexCursor;

    struct Block {
        TVertex* First;
        std::size_t Count;
    };

    void ReleaseAll() noexcept;

    std::vector<Block> blocks_;
    TVertex* free_ = nullptr;
    std::size_t freeCount_ = 0;
    // The untouched tail of the newest block.
    TVertex* fresh_ = nullptr;
    TVertex* freshEnd_ = nullptr;
};

// Takes vertices from a pool with its state in locals, so that a loop that also writes
// vertices keeps it in registers; the pool is brought up to date when the cursor goes.
class VertexCursor {
public:
    explicit VertexCursor(VertexPool& pool) noexcept
        : pool_(pool), free_(pool.free_), fresh_(pool.fresh_) {}
    VertexCursor(const VertexCursor&) = delete;
    VertexCursor& operator=(const VertexCursor&) = delete;
    ~VertexCursor() {
        pool_.free_ = free_;
        pool_.freeCount_ -= reused_;
        pool_.fresh_ = fresh_;
    }

    // Only as many as the pool's last Reserve promised.
    TVertex* Take() noexcept {
        if (free_ != nullptr) {
            TVertex* v = free_;
            free_ = v->Next;
            ++reused_;
            return v;
        }
        return fresh_++;
    }

private:
    VertexPool& pool_;
    TVertex* free_;
    TVertex* fresh_;
    std::size_t reused_ = 0;
};

inline TVertex* VertexPool::Take() noexcept {
    return VertexCursor(*this).Take();
}

} // namespace nivex
