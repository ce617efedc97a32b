// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fixture.h"
#include "snowflake/step_control.h"
#include "snowflake/tests/step_seams.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace nivex {
namespace {

std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(ResidentMemory, StepsBackGiveTheVerticesBackToTheSystem) {
    const std::int64_t start = ResidentBytes();
    Snowflake model;
    model.BuildTriangle(505);
    testing::Advance(model, 10); // generation 11: 75 MiB of vertices
    const std::int64_t atEleven = ResidentBytes();
    ASSERT_GT(atEleven - start, std::int64_t{70} << 20);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(model.PreviousGeneration());
    }
    // Generation 5 and the spare for generation 6 hold a few thousand vertices: all but those
    // go back. Measured as a drop, for an emulator's own memory grows meanwhile.
    EXPECT_GT(atEleven - ResidentBytes(), std::int64_t{60} << 20);
}

TEST(ResidentMemory, CancelledStepGivesItsVerticesBackToTheSystem) {
    Snowflake model;
    model.BuildTriangle(505);
    testing::Advance(model, 10);
    const std::int64_t atEleven = ResidentBytes();
    // Half of generation 12's 226 MiB block is written before the cancel.
    StepControl control;
    const seams::CancelAt cancelControl(control, 3 * model.SidesPerEdge() / 2);
    EXPECT_THROW(model.NextGeneration(control), StepCancelled);
    EXPECT_LT(ResidentBytes() - atEleven, std::int64_t{40} << 20);
}

} // namespace
} // namespace nivex
