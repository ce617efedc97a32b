// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake/available_memory.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace nivex {
namespace {

// Never null: SetMemoryProbe puts the system's probe in place of nullptr, so AvailableMemory calls
// it unchecked.
MemoryProbe currentProbe = SystemAvailableMemory;

// Once trailing newlines and spaces are dropped, the whole text must be one decimal number:
// "4096\n" gives 4096, while "max", "12x" or a figure beyond 64 bits gives none.
std::optional<std::uint64_t> ParseNumber(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::uint64_t> ParseMemAvailable(std::string_view meminfo) {
    constexpr std::string_view key = "MemAvailable:";
    std::size_t at = meminfo.find(key);
    // A match counts only at the start of the text or of a line; the key inside a longer name is
    // passed over.
    while (at != std::string_view::npos && at != 0 && meminfo[at - 1] != '\n') {
        at = meminfo.find(key, at + 1);
    }
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = meminfo.substr(at + key.size());
    // With only spaces left the search gives npos, which the min turns into the whole length;
    // from_chars then fails on the empty rest.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    std::uint64_t kib = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kib);
    if (error != std::errc{} ||
        rest.substr(static_cast<std::size_t>(end - rest.data()), 3) != " kB") {
        return std::nullopt;
    }
    // Saturates where the product would wrap.
    if (kib > UINT64_MAX / 1024) {
        return UINT64_MAX;
    }
    return kib * 1024;
}

CgroupPaths ParseProcCgroup(std::string_view text) {
    CgroupPaths paths;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // A last line without a newline has end equal to the size; the min keeps the removal
        // within the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        // hierarchy-ID:controller-list:path
        const std::size_t first = line.find(':');
        // Only the first two colons split the line, so a path may contain colons itself.
        const std::size_t second =
            first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) {
            continue;
        }
        const std::string_view id = line.substr(0, first);
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const std::string_view path = line.substr(second + 1);
        if (id == "0" && controllers.empty()) {
            paths.Unified = path;
            continue;
        }
        // Controllers can share a line, and whole names are compared: "4:cpu,memory:/a" sets
        // Memory to "/a".
        for (std::string_view list = controllers; !list.empty();) {
            const std::size_t comma = std::min(list.find(','), list.size());
            if (list.substr(0, comma) == "memory") {
                paths.Memory = path;
            }
            list.remove_prefix(std::min(comma + 1, list.size()));
        }
    }
    return paths;
}

std::optional<std::uint64_t> CgroupHeadroom(std::string_view limit, std::string_view usage) {
    const auto max = ParseNumber(limit);
    const auto used = ParseNumber(usage);
    if (!max || !used) {
        return std::nullopt;
    }
    // Usage at or above the limit gives 0, where the unsigned difference could wrap.
    return *max > *used ? *max - *used : 0;
}

std::uint64_t UsableForOneStep(std::uint64_t available) {
    constexpr std::uint64_t leastMargin = std::uint64_t{256} << 20;
    // The tenth is the larger from 2560 MiB up: 8000 MiB yields 7200, 1000 MiB yields 744, and 256
    // MiB or less yields 0.
    const std::uint64_t margin = std::max(available / 10, leastMargin);
    return available > margin ? available - margin : 0;
}

std::optional<std::uint64_t> AvailableMemory() {
    return currentProbe();
}

void SetMemoryProbe(MemoryProbe probe) {
    currentProbe = probe ? probe : SystemAvailableMemory;
}

} // namespace nivex
