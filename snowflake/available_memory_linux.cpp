// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake/available_memory.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace nivex {
namespace {

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        return std::nullopt;
    }
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Lower(std::optional<std::uint64_t>& least, std::optional<std::uint64_t> value) {
    if (value && (!least || *value < *least)) {
        least = value;
    }
}

// The headroom of the cgroup at `path` below `mount` and of each cgroup above it: a limit set
// on a parent (a slice, a container) binds as well. Inside a cgroup namespace the path may not
// exist below the mount, which is then the process's own cgroup.
std::optional<std::uint64_t> HeadroomUpFrom(const std::string& mount, std::string path,
                                            const char* limitFile, const char* usageFile) {
    if (!ReadText(mount + path + "/" + usageFile)) {
        path.clear();
    }
    std::optional<std::uint64_t> least;
    while (true) {
        const std::string dir = mount + path + "/";
        const auto limit = ReadText(dir + limitFile);
        const auto usage = ReadText(dir + usageFile);
        if (limit && usage) {
            Lower(least, CgroupHeadroom(*limit, *usage));
        }
        const std::size_t slash = path.find_last_of('/');
        if (path.empty() || slash == std::string::npos) {
            break;
        }
        path.erase(slash);
    }
    return least;
}

} // namespace

std::optional<std::uint64_t> SystemAvailableMemory() {
    std::optional<std::uint64_t> least;
    if (const auto meminfo = ReadText("/proc/meminfo")) {
        least = ParseMemAvailable(*meminfo);
    }
    if (const auto cgroup = ReadText("/proc/self/cgroup")) {
        const CgroupPaths paths = ParseProcCgroup(*cgroup);
        if (!paths.Unified.empty()) {
            Lower(least,
                  HeadroomUpFrom("/sys/fs/cgroup", paths.Unified, "memory.max", "memory.current"));
        }
        if (!paths.Memory.empty()) {
            Lower(least, HeadroomUpFrom("/sys/fs/cgroup/memory", paths.Memory,
                                        "memory.limit_in_bytes", "memory.usage_in_bytes"));
        }
    }
    return least;
}

} // namespace nivex
