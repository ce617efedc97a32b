// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two double-width integer steps of the software arithmetic: the full 128-bit product of
// two 64-bit words and the division of a 128-bit number by a 64-bit one. The compilers that
// have a 128-bit integer or the instructions get them; every other compiler, MSVC on ARM among
// them, takes the portable versions, which are always compiled so that tests can hold them to
// the native ones. Defining X87_PORTABLE_WIDE_INTEGER to 1 takes the portable versions
// everywhere, to try them as such a compiler would.

#include <bit>
#include <cstdint>
#include <type_traits>

#if defined(_MSC_VER) && !defined(__clang__) && defined(_M_X64)
#include <intrin.h>
#endif

#if !defined(X87_PORTABLE_WIDE_INTEGER)
#define X87_PORTABLE_WIDE_INTEGER 0
#endif

namespace x87::wide {

struct Words {
    std::uint64_t high;
    std::uint64_t low;

    friend constexpr bool operator==(Words, Words) noexcept = default;
};

struct QuotientRemainder {
    std::uint64_t quotient;
    std::uint64_t remainder;

    friend constexpr bool operator==(QuotientRemainder, QuotientRemainder) noexcept = default;
};

// Schoolbook product in 32-bit halves.
constexpr Words PortableMultiply(std::uint64_t a, std::uint64_t b) noexcept {
    constexpr std::uint64_t half = 0xFFFF'FFFFu;
    const std::uint64_t lowLow = (a & half) * (b & half);
    const std::uint64_t lowHigh = (a & half) * (b >> 32);
    const std::uint64_t highLow = (a >> 32) * (b & half);
    const std::uint64_t highHigh = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & half) + (highLow & half);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & half)};
}

// (high:low) / divisor for high < divisor, so that the quotient fits in 64 bits: long division
// in 32-bit digits after normalising the divisor, each digit estimated from the divisor's top
// half and corrected at most twice.
constexpr QuotientRemainder PortableDivide(std::uint64_t high, std::uint64_t low,
                                           std::uint64_t divisor) noexcept {
    constexpr std::uint64_t half = 0xFFFF'FFFFu;
    const int shift = std::countl_zero(divisor);
    if (shift != 0) {
        divisor <<= shift;
        high = (high << shift) | (low >> (64 - shift));
        low <<= shift;
    }
    const std::uint64_t divisorHigh = divisor >> 32;
    const std::uint64_t divisorLow = divisor & half;
    const auto digit = [&](std::uint64_t partial, std::uint64_t next) {
        std::uint64_t estimate = partial / divisorHigh;
        std::uint64_t rest = partial % divisorHigh;
        while ((estimate >> 32) != 0 || estimate * divisorLow > ((rest << 32) | next)) {
            --estimate;
            rest += divisorHigh;
            if ((rest >> 32) != 0) {
                break;
            }
        }
        return estimate;
    };
    const std::uint64_t quotientHigh = digit(high, low >> 32);
    // Wraps modulo 2^64, but the true value is below the divisor.
    const std::uint64_t partial = (high << 32) + (low >> 32) - quotientHigh * divisor;
    const std::uint64_t quotientLow = digit(partial, low & half);
    const std::uint64_t remainder = (partial << 32) + (low & half) - quotientLow * divisor;
    return {(quotientHigh << 32) | quotientLow, remainder >> shift};
}

#if defined(__SIZEOF_INT128__)
__extension__ using UInt128 = unsigned __int128;
#endif

constexpr Words Multiply(std::uint64_t a, std::uint64_t b) noexcept {
    if (std::is_constant_evaluated()) {
        return PortableMultiply(a, b);
    }
#if X87_PORTABLE_WIDE_INTEGER
    return PortableMultiply(a, b);
#elif defined(__SIZEOF_INT128__)
    const UInt128 product = static_cast<UInt128>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#elif defined(_MSC_VER) && !defined(__clang__) && defined(_M_X64)
    std::uint64_t high;
    const std::uint64_t low = _umul128(a, b, &high);
    return {high, low};
#elif defined(_MSC_VER) && !defined(__clang__) && defined(_M_ARM64)
    return {__umulh(a, b), a * b};
#else
    return PortableMultiply(a, b);
#endif
}

// The full product of two signed words, two's complement over the two: the unsigned product
// less each operand where the other is negative, in the high word.
constexpr Words SignedMultiply(std::int64_t a, std::int64_t b) noexcept {
#if defined(__SIZEOF_INT128__) && !X87_PORTABLE_WIDE_INTEGER
    if (!std::is_constant_evaluated()) {
        __extension__ const auto product = static_cast<__int128>(a) * b;
        return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
    }
#endif
    const auto ua = static_cast<std::uint64_t>(a);
    const auto ub = static_cast<std::uint64_t>(b);
    const Words product = Multiply(ua, ub);
    return {product.high - (a < 0 ? ub : 0) - (b < 0 ? ua : 0), product.low};
}

// Requires high < divisor.
inline QuotientRemainder Divide(std::uint64_t high, std::uint64_t low,
                                std::uint64_t divisor) noexcept {
#if X87_PORTABLE_WIDE_INTEGER
    return PortableDivide(high, low, divisor);
#elif defined(__x86_64__) && defined(__GNUC__)
    // One divq; the compilers' 128-bit division calls a general library routine instead.
    std::uint64_t quotient;
    std::uint64_t remainder;
    __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor));
    return {quotient, remainder};
#elif defined(_MSC_VER) && !defined(__clang__) && defined(_M_X64)
    std::uint64_t remainder;
    const std::uint64_t quotient = _udiv128(high, low, divisor, &remainder);
    return {quotient, remainder};
#elif defined(__SIZEOF_INT128__)
    const UInt128 dividend = (static_cast<UInt128>(high) << 64) | low;
    return {static_cast<std::uint64_t>(dividend / divisor),
            static_cast<std::uint64_t>(dividend % divisor)};
#else
    return PortableDivide(high, low, divisor);
#endif
}

// Division by a divisor known in advance, by multiplication: the reciprocal of a divisor with
// its top bit set, floor((2^128 - 1) / divisor) - 2^64, and the quotient from it (Moeller and
// Granlund, "Improved division by invariant integers", 2011). Requires high < divisor.
constexpr std::uint64_t Reciprocal(std::uint64_t divisor) noexcept {
    return PortableDivide(~divisor, ~std::uint64_t{0}, divisor).quotient;
}

constexpr QuotientRemainder DivideByReciprocal(std::uint64_t high, std::uint64_t low,
                                               std::uint64_t divisor,
                                               std::uint64_t reciprocal) noexcept {
    const Words product = Multiply(reciprocal, high);
    const std::uint64_t estimateLow = product.low + low;
    std::uint64_t quotient = product.high + high + 1 + (estimateLow < low);
    std::uint64_t remainder = low - quotient * divisor;
    // Half the time, so without a branch.
    const std::uint64_t over = 0 - static_cast<std::uint64_t>(remainder > estimateLow);
    quotient += over;
    remainder += divisor & over;
    if (remainder >= divisor) [[unlikely]] {
        ++quotient;
        remainder -= divisor;
    }
    return {quotient, remainder};
}

} // namespace x87::wide
