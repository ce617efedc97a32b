#pragma once

#include <atomic>
#include <cstddef>
#include <pthread.h>

namespace nivex {

// Has the kernel clear and map fresh pages of [begin, begin + bytes) on another thread, front
// to back, while this one fills them: filling then finds them present instead of stopping at
// each page for the clearing. Only a hint: pages it has not reached yet fault in as usual.
class PagePrefault {
public:
    PagePrefault(void* begin, std::size_t bytes) noexcept;
    PagePrefault(const PagePrefault&) = delete;
    PagePrefault& operator=(const PagePrefault&) = delete;
    // Stops at the next piece and waits for the thread.
    ~PagePrefault();

    // Ranges smaller than this are not worth a thread.
    static constexpr std::size_t MinBytes = std::size_t{8} << 20;

private:
    static void* Run(void* self) noexcept;

    char* begin_ = nullptr;
    std::size_t bytes_ = 0;
    std::atomic<bool> stop_{false};
    pthread_t worker_{};
    bool started_ = false;
};

} // namespace nivex
