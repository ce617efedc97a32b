// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/golden_results.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>

// The committed file's bytes, built into the program so that no target needs a path to it.
extern const char GoldenFile[];
extern const unsigned long GoldenFileSize;

namespace {

TEST(GoldenResults, AreTheBytesTheX87UnitMade) {
    std::ostringstream made;
    golden::WriteGoldenResults(made);
    const std::string_view expected(GoldenFile, GoldenFileSize);
    const std::string actual = made.str();
    ASSERT_EQ(actual.size(), expected.size());
    // Line by line, so that a failure names the first result that differs.
    std::istringstream actualLines(actual);
    std::istringstream expectedLines{std::string(expected)};
    std::string a;
    std::string e;
    int line = 1;
    while (std::getline(expectedLines, e) && std::getline(actualLines, a)) {
        ASSERT_EQ(a, e) << "line " << line;
        ++line;
    }
}

} // namespace
