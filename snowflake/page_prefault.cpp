#include "snowflake/page_prefault.h"

#include <algorithm>
#include <cstdint>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

namespace nivex {
namespace {

// A huge page at a time, so that a stop request waits for little.
constexpr std::size_t Piece = std::size_t{2} << 20;

// The thread only calls the kernel.
constexpr std::size_t StackBytes = std::size_t{256} << 10;

// On a single processor the helper only takes turns with the filling thread, and the pages it
// clears go cold in the cache before they are filled.
bool HasSecondProcessor() noexcept {
    cpu_set_t allowed;
    return sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 1;
}

} // namespace

PagePrefault::PagePrefault(void* begin, std::size_t bytes) noexcept {
    if (bytes < MinBytes || !HasSecondProcessor()) {
        return;
    }
    // The kernel takes whole pages: the partly used one at the front is already there.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t skip = (page - from % page) % page;
    begin_ = static_cast<char*>(begin) + skip;
    bytes_ = bytes - skip;
    // A plain thread rather than std::thread, whose start frees memory on the new thread and
    // so gives the process a malloc arena of its own: tens of megabytes of address space, and
    // a second place from which a failed large allocation is quietly retried.
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return;
    }
    pthread_attr_setstacksize(&attributes, StackBytes);
    // Without a thread the pages fault in as they are filled.
    started_ = pthread_create(&worker_, &attributes, &PagePrefault::Run, this) == 0;
    pthread_attr_destroy(&attributes);
}

PagePrefault::~PagePrefault() {
    if (started_) {
        stop_.store(true, std::memory_order_relaxed);
        pthread_join(worker_, nullptr);
    }
}

void* PagePrefault::Run(void* self) noexcept {
    auto& prefault = *static_cast<PagePrefault*>(self);
    // Writing a page is what makes the kernel clear it; asking for it writable does the same
    // without touching the contents, which the filling thread owns.
    for (std::size_t done = 0;
         done < prefault.bytes_ && !prefault.stop_.load(std::memory_order_relaxed);) {
        const std::size_t piece = std::min(Piece, prefault.bytes_ - done);
        if (madvise(prefault.begin_ + done, piece, MADV_POPULATE_WRITE) != 0) {
            break;
        }
        done += piece;
    }
    return nullptr;
}

} // namespace nivex
