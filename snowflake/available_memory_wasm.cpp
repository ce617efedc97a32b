// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake/available_memory.h"

#include <emscripten/heap.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>

namespace nivex {

// A WebAssembly module's one memory grows on demand up to its maximum, and nothing else in the
// process competes for it: what can still be had is that maximum less what the module holds,
// which is the heap up to its top less what the allocator keeps free below it.
std::optional<std::uint64_t> SystemAvailableMemory() {
    const std::uint64_t maximum = emscripten_get_heap_max();
    const std::uint64_t top = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // The allocator counts in size_t, which its header declares as int.
    const std::uint64_t freeBelowTop = static_cast<std::uint32_t>(mallinfo().fordblks);
    const std::uint64_t held = top > freeBelowTop ? top - freeBelowTop : 0;
    return maximum > held ? maximum - held : 0;
}

} // namespace nivex
