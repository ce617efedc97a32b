#include "snowflake/vertex_block.h"

#include "snowflake/available_memory.h"

#include <cstdlib>
#include <limits>
#include <new>
#include <sys/mman.h>

namespace nivex {
namespace {

// Fresh storage is filled front to back right after it is obtained, so taking it in huge pages
// saves hundreds of page faults per megabyte and wastes at most the tail of the last page.
constexpr std::size_t HugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
    if (bytes > std::numeric_limits<std::size_t>::max() - (unit - 1)) {
        throw std::bad_alloc();
    }
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

TVertex* AllocateVertexBlock(std::size_t count) {
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(TVertex)) {
        throw std::bad_alloc();
    }
    std::size_t bytes = count * sizeof(TVertex);
    const bool huge = bytes >= HugePage;
    if (huge) {
        bytes = RoundUp(bytes, HugePage);
    }
    if (const auto available = AvailableMemory(); available && bytes > *available) {
        throw std::bad_alloc();
    }
    void* block = huge ? std::aligned_alloc(HugePage, bytes) : std::malloc(bytes);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    if (huge) {
        // Only advice: without huge pages the block works the same, just slower to fill.
        madvise(block, bytes, MADV_HUGEPAGE);
    }
    return static_cast<TVertex*>(block);
}

void ReleaseVertexBlock(TVertex* block) noexcept {
    std::free(block);
}

} // namespace nivex
