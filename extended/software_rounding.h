// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The steps from an exact result to its 80-bit encoding, shared by every operation of the
// software arithmetic. A result arrives as a sign, a biased exponent that may lie outside the
// format's range, a 64-bit significand with its integer bit set, and an extra word of the bits
// below it: the top bit of the extra word is the half-unit, the others only say whether
// anything lies below it.

#include "extended/hot_path.h"
#include "extended/wide_integer.h"

#include <bit>
#include <cstdint>

namespace x87::software::detail {

inline constexpr std::int32_t Bias = 16383;
inline constexpr std::int32_t MaxExponent = 0x7FFF; // infinities and NaNs
inline constexpr std::uint64_t IntegerBit = 1ULL << 63;
inline constexpr std::uint64_t QuietBit = 1ULL << 62;
inline constexpr std::uint64_t HalfUnit = 1ULL << 63; // of an extra word
inline constexpr std::uint16_t SignBit = 0x8000;

// An encoded value, as FromBits takes it.
struct Fields {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
};

// The invalid-operation result of the x87 unit, the "real indefinite".
inline constexpr Fields DefaultNaN{0xFFFF, 0xC000'0000'0000'0000};

constexpr std::uint16_t SignField(bool negative) noexcept {
    return negative ? SignBit : std::uint16_t{0};
}

// Shifts right by any count, keeping in the lowest bit whether anything nonzero went out.
constexpr std::uint64_t ShiftRightJam(std::uint64_t value, std::uint32_t count) noexcept {
    if (count == 0) {
        return value;
    }
    if (count >= 64) {
        return value != 0;
    }
    return (value >> count) | ((value << (64 - count)) != 0);
}

constexpr wide::Words ShiftRightJam(wide::Words value, std::uint32_t count) noexcept {
    if (count == 0) {
        return value;
    }
    if (count < 64) {
        return {value.high >> count, (value.high << (64 - count)) | (value.low >> count) |
                                         ((value.low << (64 - count)) != 0)};
    }
    if (count < 128) {
        return {0, ShiftRightJam(value.high, count - 64) | (value.low != 0)};
    }
    return {0, (value.high | value.low) != 0};
}

// Nearest with ties to even: whether the unit above `extra` goes up, given the significand's
// last bit.
constexpr bool RoundsUp(std::uint64_t significand, std::uint64_t extra) noexcept {
    return extra > HalfUnit - (significand & 1);
}

// bits / 2^count for 0 < count < 64, nearest with ties to even (RoundsUp, the dropped bits as the
// extra word): the word's top 64 - count bits, which a carry may take to 2^(64 - count).
constexpr std::uint64_t RoundShiftRight(std::uint64_t bits, std::uint32_t count) noexcept {
    const std::uint64_t kept = bits >> count;
    return kept + RoundsUp(kept, bits << (64 - count));
}

// The same rule for bits that keep their place, as an addend: added to a word, it carries into
// its last kept place, a power of two, exactly where RoundsUp rounds up, given that place's bit;
// the bits below the place are then cleared. It rounds the remainder of the floor, so that it
// holds for two's complement too.
constexpr std::uint64_t RoundingIncrement(std::uint64_t lastPlace, bool lastBit) noexcept {
    return (lastPlace >> 1) - 1 + lastBit;
}

// A significand without its integer bit, moved up until the bit is set, with the biased
// exponent that keeps its value for a denormal's exponent of 1.
struct Normalised {
    std::int32_t exponent;
    std::uint64_t significand;
};

constexpr Normalised NormaliseSubnormal(std::uint64_t significand) noexcept {
    const int shift = std::countl_zero(significand);
    return {1 - shift, significand << shift};
}

// Results below the normal range, denormalised and then rounded, and above it, infinite.
Fields RoundPackOutOfRange(bool negative, std::int32_t exponent, std::uint64_t significand,
                           std::uint64_t extra) noexcept;

// The exact sum or difference of a significand halved and a smaller one aligned one place
// further below it (its lowest bit jammed), over 128 bits; a difference wraps through the
// complement.
X87_HOT constexpr wide::Words AddAligned(std::uint64_t larger, wide::Words aligned,
                                         bool subtract) noexcept {
    const std::uint64_t complement = 0 - static_cast<std::uint64_t>(subtract);
    const std::uint64_t termLow = aligned.low ^ complement;
    const std::uint64_t partialLow = (larger << 63) + termLow;
    const std::uint64_t low = partialLow + subtract;
    const std::uint64_t high =
        (larger >> 1) + (aligned.high ^ complement) + (partialLow < termLow) + (low < partialLow);
    return {high, low};
}

// Brings a nonzero high word's leading one to the top, with the low word's bits behind it;
// gives the shift, which the exponent loses.
X87_HOT constexpr int NormaliseWords(std::uint64_t& high, std::uint64_t& low) noexcept {
    const int shift = std::countl_zero(high);
    high = (high << shift) | ((low >> 1) >> (63 - shift));
    low <<= shift;
    return shift;
}

X87_HOT Fields RoundPack(bool negative, std::int32_t exponent, std::uint64_t significand,
                         std::uint64_t extra) noexcept {
    if (static_cast<std::uint32_t>(exponent - 1) >= static_cast<std::uint32_t>(MaxExponent - 1))
        [[unlikely]] {
        return RoundPackOutOfRange(negative, exponent, significand, extra);
    }
    const std::uint64_t rounded = significand + RoundsUp(significand, extra);
    // A carry out of the top leaves zero: the value is the next power of two, which the
    // largest exponent turns into the infinity's encoding by itself.
    const bool carry = rounded < significand;
    return {static_cast<std::uint16_t>(SignField(negative) | (exponent + carry)),
            rounded | (static_cast<std::uint64_t>(carry) << 63)};
}

} // namespace x87::software::detail
