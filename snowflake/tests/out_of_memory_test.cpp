#include "model_fixture.h"
#include "snowflake/available_memory.h"

#include <gtest/gtest.h>

#if defined(_WIN32)

// The test caps the address space of a forked child, which Windows has neither of.
TEST(AddressSpaceLimitTest, NeedsForkAndAnAddressSpaceLimit) {
    GTEST_SKIP() << "no fork and no address-space limit on this system";
}

#else

#include <cstdlib>
#include <fstream>
#include <new>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nivex {
namespace {

using testing::Advance;
using testing::CaptureModel;
using testing::ModelIs;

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
// storage for generation 11 (54 MiB) cannot be had, and the allocation itself must fail. A
// block that large always gets address space of its own rather than reusing freed heap.
template <typename Step> int StepUnderAddressSpaceLimit(Step step) {
    SetMemoryProbe(NoLimitKnown);
    SetAngleConstants();
    BuildTriangle(505);
    Advance(9);
    const auto before = CaptureModel();

    rlimit original{};
    getrlimit(RLIMIT_AS, &original);
    rlimit capped = original;
    capped.rlim_cur = AddressSpaceInUse() + (1u << 20);
    setrlimit(RLIMIT_AS, &capped);
    try {
        step();
        return NotRefused;
    } catch (const std::bad_alloc&) {
    }
    if (!ModelIs(before)) {
        return ModelChanged;
    }
    setrlimit(RLIMIT_AS, &original);
    NextGeneration();
    return Generation == 11 ? Refused : NotUsableAfterwards;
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
        void* block = std::malloc(std::size_t{256} << 20);
        std::_Exit(block == nullptr ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

class AddressSpaceLimitTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
        GTEST_SKIP() << "the address sanitizer reserves more address space than the cap allows";
#endif
        if (!AddressSpaceLimitHolds()) {
            GTEST_SKIP() << "the address-space limit is not enforced here (an emulator?)";
        }
    }
};

TEST_F(AddressSpaceLimitTest, NextGenerationLeavesThePreviousGeneration) {
    EXPECT_EXIT(std::_Exit(StepUnderAddressSpaceLimit([] { NextGeneration(); })),
                ::testing::ExitedWithCode(Refused), "");
}

TEST_F(AddressSpaceLimitTest, RefineLeavesTheListAsItWas) {
    EXPECT_EXIT(std::_Exit(StepUnderAddressSpaceLimit([] { Refine(FirstVertex); })),
                ::testing::ExitedWithCode(Refused), "");
}

} // namespace
} // namespace nivex

#endif
