// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <pthread.h>

namespace nivex::testing {

// While it lives, no new thread can start: each asks by default for a stack larger than any
// address space, which the system refuses (pthread_create fails with EAGAIN): 256 TiB where
// pointers are 64 bits, and on 32 bits all of the 4 GiB but 16 MiB, which no gap between the
// program's own mappings leaves.
class ThreadsCannotStart {
public:
    static constexpr std::size_t HugeStack = sizeof(std::size_t) > 4
                                                 ? static_cast<std::size_t>(std::uint64_t{1} << 48)
                                                 : std::numeric_limits<std::size_t>::max() -
                                                       (std::size_t{16} << 20) + 1;

    ThreadsCannotStart() {
        pthread_getattr_default_np(&saved_);
        pthread_attr_t huge;
        pthread_attr_init(&huge);
        pthread_attr_setstacksize(&huge, HugeStack);
        pthread_setattr_default_np(&huge);
        pthread_attr_destroy(&huge);
    }
    ~ThreadsCannotStart() {
        pthread_setattr_default_np(&saved_);
        pthread_attr_destroy(&saved_);
    }
    ThreadsCannotStart(const ThreadsCannotStart&) = delete;
    ThreadsCannotStart& operator=(const ThreadsCannotStart&) = delete;

private:
    pthread_attr_t saved_;
};

} // namespace nivex::testing
