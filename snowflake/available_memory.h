// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nivex {

// Linux overcommits: a large allocation can succeed and the process be killed later while
// touching it, by the kernel or by the limit of its memory cgroup. The model therefore asks how
// much memory the system can still give, and takes only part of it for one step.

// The MemAvailable figure of a /proc/meminfo text, in bytes; none when it is missing.
std::optional<std::uint64_t> ParseMemAvailable(std::string_view meminfo);

// Where the process's memory cgroups lie below their mounts, from a /proc/self/cgroup text:
// the unified (v2) hierarchy's path and the v1 memory controller's; empty when absent.
struct CgroupPaths {
    std::string Unified;
    std::string Memory;
};
CgroupPaths ParseProcCgroup(std::string_view text);

// What a cgroup can still take: its limit minus its usage, both as the files give them
// ("max" is no limit). None when there is no limit or a figure does not read.
std::optional<std::uint64_t> CgroupHeadroom(std::string_view limit, std::string_view usage);

// Of what is available, what one step may take: the rest is left for the rest of the desktop,
// a tenth of it and never less than 256 MiB.
std::uint64_t UsableForOneStep(std::uint64_t available);

// Bytes the system reports as available to this process: the smallest of the system's figure
// and the headroom of each memory cgroup it is in; none when nothing is known.
std::optional<std::uint64_t> AvailableMemory();

using MemoryProbe = std::optional<std::uint64_t> (*)();

// Replaces the source of AvailableMemory (nullptr restores the system's); for tests.
void SetMemoryProbe(MemoryProbe probe);

// The system's own figure, from the platform's file of its own.
std::optional<std::uint64_t> SystemAvailableMemory();

} // namespace nivex
