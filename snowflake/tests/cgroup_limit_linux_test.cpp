// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fixture.h"
#include "snowflake/available_memory.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace nivex {
namespace {

namespace fs = std::filesystem;

// Proves that a step too large for a memory cgroup is refused with std::bad_alloc instead of
// getting the process killed. The parent creates a nested cgroup with this limit and forks; the
// child moves itself in, steps the model forward until a refusal and reports through its exit
// code. The parent then waits, removes the cgroup and judges the status. Where no such cgroup can
// be made, the test is skipped with the reason.
constexpr std::uint64_t Limit = std::uint64_t{384} << 20;

// A file that cannot be opened reads as an empty string, which the callers take as nothing found.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Write(const fs::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    // The kernel's refusal of a value shows only when the buffer is really written, so the flush
    // must come before the stream's state is read.
    out.flush();
    return static_cast<bool>(out);
}

// A memory cgroup of our own below the one this process is in, with its limit and usage files.
struct LimitedCgroup {
    // Holds the parent cgroup at first; MakeLimitedCgroup then appends the name of the new one.
    fs::path Dir;
    const char* LimitFile;
};

// Prefers the unified hierarchy if it hands memory down, else falls back to the v1 memory
// hierarchy. On an empty result, why holds the reason for the skip.
std::optional<LimitedCgroup> MakeLimitedCgroup(std::string& why) {
    if (geteuid() != 0) {
        why = "not root";
        return std::nullopt;
    }
    const CgroupPaths paths = ParseProcCgroup(ReadAll("/proc/self/cgroup"));
    // v2 lets a child cgroup take the memory controller only where the parent hands it down.
    const fs::path unified = fs::path("/sys/fs/cgroup") / paths.Unified.substr(1);
    // The leading slash is cut because appending an absolute path would replace the left side:
    // /box/42 has to become /sys/fs/cgroup/memory/box/42.
    const fs::path memory =
        fs::path("/sys/fs/cgroup/memory") / paths.Memory.substr(paths.Memory.empty() ? 0 : 1);
    std::optional<LimitedCgroup> where;
    if (!paths.Unified.empty() &&
        ReadAll(unified / "cgroup.subtree_control").find("memory") != std::string::npos) {
        where = LimitedCgroup{unified, "memory.max"};
    } else if (!paths.Memory.empty() && fs::exists(memory / "memory.limit_in_bytes")) {
        where = LimitedCgroup{memory, "memory.limit_in_bytes"};
    } else {
        why = "no memory cgroup to nest one in";
        return std::nullopt;
    }
    where->Dir /= "nivex-test-" + std::to_string(getpid());
    std::error_code error;
    if (!fs::create_directory(where->Dir, error)) {
        why = "the memory cgroup is not writable: " + error.message();
        return std::nullopt;
    }
    if (!Write(where->Dir / where->LimitFile, std::to_string(Limit))) {
        // A failure after the directory exists must remove it again, as the caller gets no path to
        // clean up.
        fs::remove(where->Dir, error);
        why = "the cgroup's limit cannot be set";
        return std::nullopt;
    }
    return where;
}

// Exit codes of the child; 1 is not among them, so an ordinary failure exit is not mistaken for an
// outcome.
enum ChildOutcome { Refused = 0, NotMoved = 2, NeverRefused = 3, ModelChanged = 4 };

// In the child: steps forward until a step is refused; the model must stay as it was.
int StepInsideTheCgroup(const LimitedCgroup& cgroup) {
    // The move comes before the model is built, since memory is charged to the cgroup the process
    // is in when it is first used.
    if (!Write(cgroup.Dir / "cgroup.procs", std::to_string(getpid()))) {
        return NotMoved;
    }
    Snowflake model;
    model.BuildTriangle(505);
    // Thirteen steps would make 3 * 4^13 = 201,326,592 segments, for which 384 MiB leaves two
    // bytes each, so a refusal must come before the loop ends.
    for (int step = 0; step < 13; ++step) {
        const auto before = testing::CaptureModel(model);
        try {
            model.NextGeneration();
        } catch (const std::bad_alloc&) {
            return testing::ModelIs(model, before) ? Refused : ModelChanged;
        }
    }
    return NeverRefused;
}

TEST(CgroupLimit, StepBeyondItIsRefusedAndTheProcessLives) {
    std::string why;
    const std::optional<LimitedCgroup> cgroup = MakeLimitedCgroup(why);
    if (!cgroup) {
        GTEST_SKIP() << "cannot run a child in a limited memory cgroup here: " << why;
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1) << std::strerror(errno);
    if (child == 0) {
        // _Exit keeps the forked copy from running the test program's exit handlers and the
        // remaining tests.
        std::_Exit(StepInsideTheCgroup(*cgroup));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::error_code error;
    // A cgroup can be removed only once no process is left in it, hence after waitpid; doing it
    // before the checks below cleans up even if they fail.
    fs::remove(cgroup->Dir, error);
    // The kernel ends a process that overruns its cgroup with a signal, which is the very outcome
    // a refusal has to prevent.
    ASSERT_FALSE(WIFSIGNALED(status)) << "the child was killed by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), Refused);
}

} // namespace
} // namespace nivex
