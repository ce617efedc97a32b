// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The software arithmetic held to the x87 unit, operation by operation, on operands from
// OperandSource. Only for targets whose long double is the x87 format.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace x87::differential {

struct Outcome {
    std::uint64_t cases = 0;
    std::uint64_t mismatches = 0;
    std::vector<std::string> firstMismatches; // operands and both results, a few of them
};

// Every operation and conversion of the interface, by name.
const std::vector<std::string_view>& OperationNames();

// Runs `cases` cases of the named operation from `seed`; keeps the text of the first `keep`
// mismatches.
Outcome Compare(std::string_view operation, std::uint64_t seed, std::uint64_t cases,
                std::size_t keep = 5);

} // namespace x87::differential
