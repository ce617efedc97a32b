// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake/available_memory.h"

#include <windows.h>

namespace nivex {

std::optional<std::uint64_t> SystemAvailableMemory() {
    MEMORYSTATUSEX status{};
    // The call fails unless dwLength holds the structure's size beforehand.
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status)) {
        return std::nullopt;
    }
    // Free physical memory only, without the page file.
    return status.ullAvailPhys;
}

} // namespace nivex
