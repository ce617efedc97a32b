// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers of the integer arithmetic's hot paths.

#include <type_traits>

// Forced inline: the compilers judge these steps too large, and a call costs more than the
// arithmetic, or keeps independent work from interleaving.
#if defined(__GNUC__) || defined(__clang__)
#define X87_HOT [[gnu::always_inline]] inline
#elif defined(_MSC_VER)
#define X87_HOT __forceinline
#else
#define X87_HOT inline
#endif

// Kept out of line: the rare way beside a hot one, which would crowd it.
#if defined(__GNUC__) || defined(__clang__)
#define X87_COLD [[gnu::noinline, gnu::cold]]
#elif defined(_MSC_VER)
#define X87_COLD __declspec(noinline)
#else
#define X87_COLD
#endif

namespace x87 {

// One of two values without a branch, for conditions that are as good as random: told so, the
// compilers pick with conditional moves, not jumps.
template <typename T> X87_HOT constexpr T Select(bool condition, T ifTrue, T ifFalse) noexcept {
#if defined(__clang__)
    return __builtin_unpredictable(condition) ? ifTrue : ifFalse;
#elif defined(__GNUC__)
    return __builtin_expect_with_probability(condition, 1, 0.5) ? ifTrue : ifFalse;
#else
    using Bits = std::make_unsigned_t<std::conditional_t<std::is_same_v<T, bool>, unsigned, T>>;
    const Bits mask = Bits{0} - static_cast<Bits>(condition);
    const auto t = static_cast<Bits>(ifTrue);
    const auto f = static_cast<Bits>(ifFalse);
    return static_cast<T>(f ^ ((t ^ f) & mask));
#endif
}

} // namespace x87
