// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/floating_environment.h"
#include "snowflake/snowflake.h"

#include <gtest/gtest.h>

namespace nivex {
namespace {

// Checks that the thread running the tests has its floating-point state set up and, where the x87
// unit is used, that a step on a thread with the wrong precision trips an assertion in debug
// builds.
TEST(ControlWord, IsSetUpOnTheTestsThread) {
    EXPECT_TRUE(x87::ThreadIsSetUp());
}

#if !EXTENDED_SOFTWARE
// What some systems start a thread with: 53-bit precision.
void SetDoublePrecision() {
    unsigned short word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    // Bits 8 and 9 select the precision: both are cleared, then 10 is set for 53 bits, so 0x037F
    // becomes 0x027F.
    word = static_cast<unsigned short>((word & ~0x0300u) | 0x0200u);
    __asm__ volatile("fldcw %0" : : "m"(word));
}

TEST(ControlWordDeathTest, AStepOnAThreadNotSetUpIsCaughtInDebugBuilds) {
    // This style starts the test program afresh for the child instead of going on from a bare
    // fork, which matters once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Snowflake model;
    model.BuildTriangle(505);
    EXPECT_DEBUG_DEATH(
        {
            SetDoublePrecision();
            model.NextGeneration();
        },
        "ThreadIsSetUp");
    // Without debug assertions the statement runs in this very process and leaves the precision
    // lowered, so it must be restored for later tests.
    x87::SetUpThread();
    EXPECT_TRUE(x87::ThreadIsSetUp());
}
#endif

} // namespace
} // namespace nivex
