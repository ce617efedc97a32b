/*
 * Tests that a helper thread maps in the pages of a vertex range while its object lives, without
 * altering vertices already written there. Residency is read with mincore and polled until the
 * whole range is in or a deadline passes. A second test builds the same generation twice, once
 * pinned to one processor so that the helper stays out, and compares the coordinates.
 */
#include "model_fixture.h"
#include "snowflake/page_prefault.h"
#include "snowflake/vertex_block.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace nivex {
namespace {

using testing::Advance;
using testing::ModelTest;
using testing::Walk;

// Pages that [begin, begin + bytes) lies on, and how many of them are mapped in.
struct PageCount {
    std::size_t Spanned;
    std::size_t Resident;
};

PageCount CountPages(const void* begin, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // mincore takes only a page-aligned address, so the start is rounded down and the end stays
    // exact. With 4096-byte pages, 8192 bytes from address 4120 run from 4096 to 12312, and those
    // 8216 bytes round up to 3 pages.
    const auto from = reinterpret_cast<std::uintptr_t>(begin) / page * page;
    const auto to = reinterpret_cast<std::uintptr_t>(begin) + bytes;
    std::vector<unsigned char> flags((to - from + page - 1) / page);
    PageCount count{flags.size(), 0};
    // If mincore fails, Resident stays 0 and the caller's comparison with Spanned fails rather
    // than passing unnoticed.
    if (mincore(reinterpret_cast<void*>(from), to - from, flags.data()) == 0) {
        for (const unsigned char flag : flags) {
            count.Resident += flag & 1;
        }
    }
    return count;
}

bool MayUseTwoProcessors() {
    cpu_set_t allowed;
    return sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 1;
}

struct PrefaultCase {
    const char* Name;
    std::size_t SkippedVertices; // before the range, so that it need not start on a page
    std::size_t Vertices;
};

class PagePrefaultTest : public ::testing::TestWithParam<PrefaultCase> {};

TEST_P(PagePrefaultTest, MapsTheWholeRangeAndKeepsWhatIsWritten) {
    if (!MayUseTwoProcessors()) {
        GTEST_SKIP() << "the helper thread only runs beside a second processor";
    }
    const PrefaultCase c = GetParam();
    const std::size_t vertices = c.Vertices;
    TVertex* block = AllocateVertexBlock(c.SkippedVertices + vertices);
    TVertex* range = block + c.SkippedVertices;
    const std::size_t bytes = vertices * sizeof(TVertex);

    // The first half is written before the helper starts: it must not be cleared again.
    const std::size_t written = vertices / 2;
    for (std::size_t i = 0; i < written; ++i) {
        range[i] = {static_cast<double>(i), -static_cast<double>(i), range + i};
    }
    {
        const PagePrefault prefault(range, bytes);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The test itself never touches the second half, so those pages become resident through
        // the helper. The deadline only ends the wait; the comparison after the scope decides.
        while (CountPages(range, bytes).Resident < CountPages(range, bytes).Spanned &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    const PageCount pages = CountPages(range, bytes);
    EXPECT_EQ(pages.Resident, pages.Spanned);
    for (std::size_t i = 0; i < written; ++i) {
        ASSERT_EQ(range[i].X, static_cast<double>(i)) << "vertex " << i;
        ASSERT_EQ(range[i].Y, -static_cast<double>(i)) << "vertex " << i;
        ASSERT_EQ(range[i].Next, range + i) << "vertex " << i;
    }
    ReleaseVertexBlock(block);
}

// The division rounds down, so the one vertex added takes the first range just past MinBytes. Both
// sizes count vertices, not bytes, which makes the second range far larger.
INSTANTIATE_TEST_SUITE_P(
    Ranges, PagePrefaultTest,
    ::testing::Values(PrefaultCase{"OnAPage", 0, PagePrefault::MinBytes / sizeof(TVertex) + 1},
                      PrefaultCase{"InsideAPage", 1, 3 * PagePrefault::MinBytes + 1000}),
    [](const auto& info) { return info.param.Name; });

// Restricts the calling thread to one processor for as long as it lives.
class OneProcessor {
public:
    OneProcessor() {
        sched_getaffinity(0, sizeof original_, &original_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        // Threads started from here on inherit this mask. The 0 means the calling thread, so the
        // object must be destroyed on the thread that made it.
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneProcessor() { sched_setaffinity(0, sizeof original_, &original_); }

private:
    cpu_set_t original_;
};

std::vector<std::pair<double, double>> Coordinates() {
    std::vector<std::pair<double, double>> xy;
    // Addresses are left out, since the two builds may use different storage.
    for (const auto& v : Walk()) {
        xy.emplace_back(v.X, v.Y);
    }
    return xy;
}

// Generation 10 is the first whose new storage is large enough for the helper.
TEST_F(ModelTest, GenerationTenIsTheSameWithAndWithoutTheHelper) {
    Advance(9);
    const auto helped = Coordinates();
    BuildTriangle(505);
    {
        const OneProcessor pinned;
        Advance(9);
    }
    ASSERT_EQ(Generation, 10u);
    EXPECT_TRUE(Coordinates() == helped);
}

} // namespace
} // namespace nivex
