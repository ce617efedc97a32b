// SPDX-License-Identifier: GPL-3.0-or-later
// A sample of the long differential run: every operation and conversion of the software type
// against the x87 unit, on random operands and the patterns that break rounding.

#include "extended/differential/differential.h"
#include "extended/floating_environment.h"

#include <gtest/gtest.h>
#include <string>

namespace x87::differential {
namespace {

class Differential : public testing::TestWithParam<std::string_view> {
protected:
    void SetUp() override { SetUpThread(); }
};

TEST_P(Differential, SoftwareMatchesTheX87Unit) {
    // A seed of its own per operation, so that each sees different operands.
    const auto seed = std::hash<std::string_view>{}(GetParam()) & 0xFFFF;
    const Outcome outcome = Compare(GetParam(), 0x5EED0000 + seed, 200000);
    EXPECT_EQ(outcome.cases, 200000u);
    EXPECT_EQ(outcome.mismatches, 0u);
    for (const std::string& mismatch : outcome.firstMismatches) {
        ADD_FAILURE() << mismatch;
    }
}

std::string TestName(const testing::TestParamInfo<std::string_view>& info) {
    std::string name;
    bool upper = true;
    for (const char c : info.param) {
        if (c == ' ') {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, Differential, testing::ValuesIn(OperationNames()),
                         TestName);

} // namespace
} // namespace x87::differential
