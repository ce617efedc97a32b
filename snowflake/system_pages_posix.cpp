// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake/system_pages.h"

#include <sys/mman.h>

namespace nivex {

// No huge-page advice: on a first touch in a fresh process the kernel compacts memory to find
// huge pages, which took several times longer than clearing small pages (see the benchmark).
void* MapPages(std::size_t bytes) noexcept {
    if (bytes == 0) {
        bytes = 1;
    }
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return pages == MAP_FAILED ? nullptr : pages;
}

void UnmapPages(void* pages, std::size_t bytes) noexcept {
    if (pages != nullptr) {
        munmap(pages, bytes == 0 ? 1 : bytes);
    }
}

} // namespace nivex
