// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake/available_memory.h"

namespace nivex {

// No figure to be had: steps are limited by what allocations refuse.
std::optional<std::uint64_t> SystemAvailableMemory() {
    return std::nullopt;
}

} // namespace nivex
