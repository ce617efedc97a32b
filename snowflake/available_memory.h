#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nivex {

// Linux overcommits: a large allocation can succeed and the process be killed later while
// touching it. The model therefore asks how much memory the system can still give.

// The MemAvailable figure of a /proc/meminfo text, in bytes; none when it is missing.
std::optional<std::uint64_t> ParseMemAvailable(std::string_view meminfo);

// Bytes the system reports as available; none when it reports nothing (no limit known).
std::optional<std::uint64_t> AvailableMemory();

using MemoryProbe = std::optional<std::uint64_t> (*)();

// Replaces the source of AvailableMemory (nullptr restores /proc/meminfo); for tests.
void SetMemoryProbe(MemoryProbe probe);

} // namespace nivex
