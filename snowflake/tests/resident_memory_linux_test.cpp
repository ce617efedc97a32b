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

// Generation 11's vertices: 3145729, 72 MiB at 24 bytes a vertex, 60 MiB at i386's 20.
constexpr std::int64_t ElevenBytes = (3 * (std::int64_t{1} << 20) + 1) * sizeof(TVertex);

TEST(ResidentMemory, StepsBackGiveTheVerticesBackToTheSystem) {
    const std::int64_t start = ResidentBytes();
    Snowflake model;
    model.BuildTriangle(505);
    testing::Advance(model, 10);
    const std::int64_t atEleven = ResidentBytes();
    ASSERT_GT(atEleven - start, ElevenBytes / 100 * 97);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(model.PreviousGeneration());
    }
    // Generation 5 and the spare for generation 6 hold a few thousand vertices: all but those
    // go back. Measured as a drop, for an emulator's own memory grows meanwhile.
    EXPECT_GT(atEleven - ResidentBytes(), ElevenBytes / 6 * 5);
}

TEST(ResidentMemory, CancelledStepGivesItsVerticesBackToTheSystem) {
    Snowflake model;
    model.BuildTriangle(505);
    testing::Advance(model, 10);
    const std::int64_t atEleven = ResidentBytes();
    // Half of generation 12's block (9437184 vertices: 216 MiB at 24 bytes, 180 MiB at 20)
    // is written before the cancel.
    StepControl control;
    const seams::CancelAt cancelControl(control, 3 * model.SidesPerEdge() / 2);
    EXPECT_THROW(model.NextGeneration(control), StepCancelled);
    EXPECT_LT(ResidentBytes() - atEleven, std::int64_t{40} << 20);
}

} // namespace
} // namespace nivex
