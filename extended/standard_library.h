// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parts of the C++20 library that the code uses and that an older standard library lacks
// (Emscripten 3.1's libc++ 13 has neither std::bit_cast nor std::jthread). Each stand-in is
// declared only where the library has none, under the standard's own name, so that the code
// reads as plain C++20 and a newer library replaces the stand-in without a change elsewhere.

#include <bit>
#include <thread>
#include <type_traits>
#include <utility>
#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
             is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

} // namespace std
#endif

#if !defined(__cpp_lib_jthread)
namespace std {

// A thread that is joined when it goes; without the stop token, which nothing here asks for.
class jthread {
public:
    jthread() noexcept = default;
    template <class Function, class... Arguments>
        requires(!is_same_v<remove_cvref_t<Function>, jthread>)
    explicit jthread(Function&& function, Arguments&&... arguments)
        : thread_(std::forward<Function>(function), std::forward<Arguments>(arguments)...) {}
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& other) noexcept {
        JoinIfRunning();
        thread_ = std::move(other.thread_);
        return *this;
    }
    ~jthread() { JoinIfRunning(); }

    bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }
    void detach() { thread_.detach(); }
    thread::id get_id() const noexcept { return thread_.get_id(); }
    static unsigned hardware_concurrency() noexcept { return thread::hardware_concurrency(); }

private:
    void JoinIfRunning() noexcept {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    thread thread_;
};

} // namespace std
#endif
