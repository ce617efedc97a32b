// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fixture.h"
#include "sanitizers.h"
#include "snowflake/available_memory.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <new>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nivex {
namespace {

std::optional<std::uint64_t> NoLimitKnown() {
    return std::nullopt;
}

std::size_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

enum Outcome { Refused = 0, NotRefused = 2, ModelChanged = 3, NotUsableAfterwards = 4 };

// Runs in a child process: with the address space capped just above what is in use, the
// storage for generation 11 (2359296 vertices: 54 MiB, 45 MiB on i386) cannot be had, and
// the allocation itself must fail. A block that large always gets address space of its own
// rather than reusing freed heap; the cap is far below a 32-bit process's 4 GiB too.
int StepUnderAddressSpaceLimit(unsigned threads) {
    SetMemoryProbe(NoLimitKnown);
    Snowflake model;
    model.SetThreadCount(threads);
    model.BuildTriangle(505);
    testing::Advance(model, 9);
    const auto before = testing::CaptureModel(model);

    rlimit original{};
    getrlimit(RLIMIT_AS, &original);
    rlimit capped = original;
    capped.rlim_cur = AddressSpaceInUse() + (1u << 20);
    setrlimit(RLIMIT_AS, &capped);
    try {
        model.NextGeneration();
        return NotRefused;
    } catch (const std::bad_alloc&) {
    }
    if (!testing::ModelIs(model, before)) {
        return ModelChanged;
    }
    setrlimit(RLIMIT_AS, &original);
    model.NextGeneration();
    return model.Generation() == 11 ? Refused : NotUsableAfterwards;
}

// Whether a child capped just above its use is refused a large block. User-mode emulators such
// as qemu keep the limit to themselves and let the guest have it.
bool AddressSpaceLimitHolds() {
    const pid_t child = fork();
    if (child == 0) {
        rlimit capped{};
        getrlimit(RLIMIT_AS, &capped);
        capped.rlim_cur = AddressSpaceInUse() + (1u << 20);
        setrlimit(RLIMIT_AS, &capped);
        // Kept in a volatile: Clang drops an allocation that is only compared with null and
        // takes it as granted.
        void* volatile block = std::malloc(std::size_t{256} << 20);
        std::_Exit(block == nullptr ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// On one thread and on one per core.
class AddressSpaceLimitTest : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        if (NIVEX_ADDRESS_SANITIZER || NIVEX_THREAD_SANITIZER) {
            GTEST_SKIP() << "the sanitizer reserves more address space than the cap allows";
        }
        if (!AddressSpaceLimitHolds()) {
            GTEST_SKIP() << "the address-space limit is not enforced here (an emulator?)";
        }
    }
};

TEST_P(AddressSpaceLimitTest, NextGenerationLeavesThePreviousGeneration) {
    EXPECT_EXIT(std::_Exit(StepUnderAddressSpaceLimit(GetParam())),
                ::testing::ExitedWithCode(Refused), "");
}

INSTANTIATE_TEST_SUITE_P(Threads, AddressSpaceLimitTest, ::testing::Values(1u, 0u));

} // namespace
} // namespace nivex
