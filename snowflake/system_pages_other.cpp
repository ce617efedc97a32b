// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake/system_pages.h"

#include <cstdlib>

namespace nivex {

// Serves both functions from the C heap: calloc zeroes the block and gives null on failure, and a
// request for zero bytes becomes one so that null means failure alone.
void* MapPages(std::size_t bytes) noexcept {
    return std::calloc(bytes == 0 ? 1 : bytes, 1);
}

// The size is not needed, and free accepts null.
void UnmapPages(void* pages, std::size_t) noexcept {
    std::free(pages);
}

} // namespace nivex
