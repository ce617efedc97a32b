// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake/available_memory.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace nivex {
namespace {

// Checks how the memory available to a step is worked out: the parsers get literal text in the
// format of the system's files, and the safety margin gets a table of sizes, so neither depends on
// the machine. Only the last test asks the running system. Throughout, an empty optional means
// that no figure is known, which must stay distinct from a known figure of 0.
constexpr std::uint64_t MiB = std::uint64_t{1} << 20;

TEST(ParseMemAvailable, ReadsTheLineInKibibytes) {
    EXPECT_EQ(ParseMemAvailable("MemTotal:       24680664 kB\n"
                                "MemFree:         1000 kB\n"
                                "MemAvailable:   24393720 kB\n"
                                "Buffers:          1 kB\n"),
              24393720ull * 1024);
    // Zero is a real answer here, not a missing one.
    EXPECT_EQ(ParseMemAvailable("MemAvailable: 0 kB\n"), 0u);
}

TEST(ParseMemAvailable, GivesNothingWithoutAWellFormedLine) {
    EXPECT_EQ(ParseMemAvailable(""), std::nullopt);
    EXPECT_EQ(ParseMemAvailable("MemTotal: 100 kB\nMemFree: 50 kB\n"), std::nullopt);
    // The key must match from the start of the line, not merely occur in it.
    EXPECT_EQ(ParseMemAvailable("XMemAvailable: 100 kB\n"), std::nullopt);
    EXPECT_EQ(ParseMemAvailable("MemAvailable: lots\n"), std::nullopt);
}

// Each line reads number:controllers:path. The unified path comes from the line with an empty
// controller list, the memory path from the line whose list names memory; a hierarchy that is
// absent leaves its path empty.
TEST(ParseProcCgroup, FindsTheUnifiedAndTheMemoryHierarchies) {
    const CgroupPaths v1 = ParseProcCgroup("9:name=systemd:/\n"
                                           "4:memory:/box/42\n"
                                           "2:cpu,cpuacct:/\n"
                                           "0::/\n");
    EXPECT_EQ(v1.Memory, "/box/42");
    EXPECT_EQ(v1.Unified, "/");
    const CgroupPaths v2 = ParseProcCgroup("0::/user.slice/user-1000.slice/session-2.scope\n");
    EXPECT_EQ(v2.Unified, "/user.slice/user-1000.slice/session-2.scope");
    EXPECT_EQ(v2.Memory, "");
    // Memory may stand anywhere in a comma-separated list, and the last line may lack its newline.
    EXPECT_EQ(ParseProcCgroup("5:blkio,memory:/a").Memory, "/a");
    // Controller names are compared whole, so memoryx does not count, and a line without colons is
    // passed over.
    EXPECT_EQ(ParseProcCgroup("5:memoryx:/a\nbroken line\n").Memory, "");
}

TEST(CgroupHeadroom, IsTheLimitLessTheUsage) {
    EXPECT_EQ(CgroupHeadroom("1073741824\n", "35250176\n"), 1073741824u - 35250176u);
    // Usage above the limit gives 0; a plain unsigned subtraction would wrap to a huge headroom.
    EXPECT_EQ(CgroupHeadroom("100\n", "250\n"), 0u);
    // The word max stands for no limit, so there is no headroom to report.
    EXPECT_EQ(CgroupHeadroom("max\n", "35250176\n"), std::nullopt);
    EXPECT_EQ(CgroupHeadroom("", "1"), std::nullopt);
    EXPECT_EQ(CgroupHeadroom("100", "many"), std::nullopt);
}

struct MarginCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::uint64_t available;
    std::uint64_t usable;
};

class UsableForOneStepTest : public testing::TestWithParam<MarginCase> {};

// The margin is the larger of a tenth and 256 MiB. Of 1024 MiB a tenth is about 102, so 256 is
// held back and 768 remain; at 2560 both are 256; of 20480 the tenth is 2048, leaving 18432.
// Anything up to 256 MiB leaves 0.
TEST_P(UsableForOneStepTest, LeavesATenthAndAtLeast256MiB) {
    EXPECT_EQ(UsableForOneStep(GetParam().available), GetParam().usable);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UsableForOneStepTest,
    testing::Values(MarginCase{"Nothing", 0, 0}, MarginCase{"BelowTheLeastMargin", 200 * MiB, 0},
                    MarginCase{"JustAboveIt", 256 * MiB + 1, 1},
                    MarginCase{"WhereTheTenthIsSmaller", 1024 * MiB, 768 * MiB},
                    MarginCase{"WhereBothAgree", 2560 * MiB, 2304 * MiB},
                    MarginCase{"WhereTheTenthIsLarger", 20480 * MiB, 18432 * MiB}),
    [](const testing::TestParamInfo<MarginCase>& info) { return info.param.name; });

TEST(AvailableMemory, ThisSystemReportsSome) {
    const auto available = AvailableMemory();
    ASSERT_TRUE(available.has_value());
    EXPECT_GT(*available, 0u);
}

} // namespace
} // namespace nivex
