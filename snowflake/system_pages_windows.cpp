// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake/system_pages.h"

#include <windows.h>

namespace nivex {

// Takes zeroed pages straight from Windows, reserved and committed in one call; a size of zero
// becomes one byte because VirtualAlloc refuses zero.
void* MapPages(std::size_t bytes) noexcept {
    return VirtualAlloc(nullptr, bytes == 0 ? 1 : bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void UnmapPages(void* pages, std::size_t) noexcept {
    if (pages != nullptr) {
        // MEM_RELEASE requires a size of 0 and frees the whole reservation, so the caller's size
        // is not used.
        VirtualFree(pages, 0, MEM_RELEASE);
    }
}

} // namespace nivex
