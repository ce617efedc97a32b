#include "snowflake/available_memory.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace nivex {
namespace {

std::optional<std::uint64_t> ReadProcMeminfo() {
    std::ifstream in("/proc/meminfo");
    if (!in) {
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseMemAvailable(text);
}

MemoryProbe currentProbe = ReadProcMeminfo;

} // namespace

std::optional<std::uint64_t> ParseMemAvailable(std::string_view meminfo) {
    constexpr std::string_view key = "MemAvailable:";
    std::size_t at = meminfo.find(key);
    while (at != std::string_view::npos && at != 0 && meminfo[at - 1] != '\n') {
        at = meminfo.find(key, at + 1);
    }
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = meminfo.substr(at + key.size());
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    std::uint64_t kib = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kib);
    if (error != std::errc{} ||
        std::string_view(end, rest.data() + rest.size()).substr(0, 3) != " kB") {
        return std::nullopt;
    }
    if (kib > UINT64_MAX / 1024) {
        return UINT64_MAX;
    }
    return kib * 1024;
}

std::optional<std::uint64_t> AvailableMemory() {
    return currentProbe();
}

void SetMemoryProbe(MemoryProbe probe) {
    currentProbe = probe ? probe : ReadProcMeminfo;
}

} // namespace nivex
