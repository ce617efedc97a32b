#include "model_fixture.h"
#include "snowflake/available_memory.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <new>
#include <optional>
#include <sys/resource.h>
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
// storage for generation 11 (54 MiB) cannot be had, and the allocation itself must fail. A
// block that large always gets address space of its own rather than reusing freed heap.
template <typename Step> int StepUnderAddressSpaceLimit(Step step) {
    SetMemoryProbe(NoLimitKnown);
    Snowflake model;
    model.BuildTriangle(505);
    testing::Advance(model, 9);
    const auto before = testing::CaptureModel(model);

    rlimit original{};
    getrlimit(RLIMIT_AS, &original);
    rlimit capped = original;
    capped.rlim_cur = AddressSpaceInUse() + (1u << 20);
    setrlimit(RLIMIT_AS, &capped);
    try {
        step(model);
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

class AddressSpaceLimitTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
        GTEST_SKIP() << "the address sanitizer reserves more address space than the cap allows";
#endif
    }
};

TEST_F(AddressSpaceLimitTest, NextGenerationLeavesThePreviousGeneration) {
    EXPECT_EXIT(
        std::_Exit(StepUnderAddressSpaceLimit([](Snowflake& model) { model.NextGeneration(); })),
        ::testing::ExitedWithCode(Refused), "");
}

TEST_F(AddressSpaceLimitTest, RefineLeavesTheListAsItWas) {
    EXPECT_EXIT(std::_Exit(StepUnderAddressSpaceLimit(
                    [](Snowflake& model) { model.Refine(model.FirstVertex()); })),
                ::testing::ExitedWithCode(Refused), "");
}

} // namespace
} // namespace nivex
