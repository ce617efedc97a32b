// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fixture.h"
#include "threads_cannot_start_linux.h"

#include <gtest/gtest.h>
#include <system_error>
#include <thread>

namespace nivex {
namespace {

TEST(ThreadStart, FailsWhileThreadsCannotStart) {
    const testing::ThreadsCannotStart refused;
    // The join matters only if the thread does start: destroying a joinable std::thread ends the
    // program, and the test would abort where it should merely fail.
    EXPECT_THROW(std::thread([] {}).join(), std::system_error);
}

// The runs that get no thread of their own run on the caller's, with the same results.
TEST(ThreadStart, RefusedThreadsLeaveTheirRunsToTheCaller) {
    // One thread gives the reference for generation 10, which the other model reaches by a
    // different route.
    Snowflake reference;
    reference.SetThreadCount(1);
    reference.BuildTriangle(505);
    testing::Advance(reference, 9);

    Snowflake model;
    model.SetThreadCount(8);
    model.BuildTriangle(505);
    testing::Advance(model, 8);
    {
        // The guard covers generation 10 being made, taken back and made again, so the refused
        // threads are met both with a new block and with the one kept from the step back. Its
        // destructor restores the default stack size.
        const testing::ThreadsCannotStart refused;
        model.NextGeneration();
        ASSERT_TRUE(model.PreviousGeneration());
        model.NextGeneration();
    }
    const auto expected = testing::Walk(reference);
    const auto seen = testing::Walk(model);
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Exact equality: sharing the work out differently must not change a single bit.
        ASSERT_EQ(seen[i].X, expected[i].X) << i;
        ASSERT_EQ(seen[i].Y, expected[i].Y) << i;
    }
}

} // namespace
} // namespace nivex
