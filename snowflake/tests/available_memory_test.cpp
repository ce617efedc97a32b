#include "snowflake/available_memory.h"

#include <gtest/gtest.h>

namespace nivex {
namespace {

TEST(ParseMemAvailable, ReadsTheLineInKibibytes) {
    EXPECT_EQ(ParseMemAvailable("MemTotal:       24680664 kB\n"
                                "MemFree:         1000 kB\n"
                                "MemAvailable:   24393720 kB\n"
                                "Buffers:          1 kB\n"),
              24393720ull * 1024);
    EXPECT_EQ(ParseMemAvailable("MemAvailable: 0 kB\n"), 0u);
}

TEST(ParseMemAvailable, GivesNothingWithoutAWellFormedLine) {
    EXPECT_EQ(ParseMemAvailable(""), std::nullopt);
    EXPECT_EQ(ParseMemAvailable("MemTotal: 100 kB\nMemFree: 50 kB\n"), std::nullopt);
    EXPECT_EQ(ParseMemAvailable("XMemAvailable: 100 kB\n"), std::nullopt);
    EXPECT_EQ(ParseMemAvailable("MemAvailable: lots\n"), std::nullopt);
}

TEST(AvailableMemory, ThisSystemReportsSome) {
    const auto available = AvailableMemory();
    ASSERT_TRUE(available.has_value());
    EXPECT_GT(*available, 0u);
}

} // namespace
} // namespace nivex
