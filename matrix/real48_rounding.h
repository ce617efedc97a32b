// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/extended.h"
#include "matrix/real48.h"

#include <cstdint>

// The narrowing from extended to six bytes, one named step per rule, and the
// fields of the x87 format it reads.
namespace invermat {

// Sign, 15-bit biased exponent and 64-bit significand (integer bit explicit,
// at bit 63) of an x87 extended value.
struct ExtendedFields {
    bool negative = false;
    int biasedExponent = 0;
    std::uint64_t significand = 0;

    friend bool operator==(const ExtendedFields&, const ExtendedFields&) = default;
};

// A six-byte exponent is the extended one rebased: e = E - 16254.
inline constexpr int Real48ExponentOffset = 16383 - 129;

inline ExtendedFields SplitExtended(x87::Extended value) {
    const std::uint16_t signAndExponent = value.SignAndExponent();
    return {(signAndExponent & 0x8000) != 0, signAndExponent & 0x7FFF, value.Significand()};
}

inline x87::Extended ComposeExtended(const ExtendedFields& fields) {
    return x87::Extended::FromBits(
        static_cast<std::uint16_t>((fields.negative ? 0x8000 : 0) | fields.biasedExponent),
        fields.significand);
}

// The top 40 bits of a 64-bit significand, plus one when bit 23 (the first
// bit dropped) is set: round to nearest, ties away from zero, on the
// magnitude. A carry out of the 40 bits gives 1.000...0 one binade higher.
struct RoundedSignificand {
    std::uint64_t bits = 0; // 40 bits, the integer bit at bit 39
    bool carried = false;

    friend bool operator==(const RoundedSignificand&, const RoundedSignificand&) = default;
};

inline RoundedSignificand RoundSignificandTo40Bits(std::uint64_t significand) {
    std::uint64_t kept = significand >> 24;
    if ((significand >> 23) & 1) {
        ++kept;
    }
    if (kept >> 40) {
        return {std::uint64_t{1} << 39, true};
    }
    return {kept, false};
}

enum class Real48Range { Underflow, Representable, Overflow };

// Below 1 the value is zero (silent underflow); from 256 on it cannot be stored.
inline Real48Range ClassifyReal48Exponent(int exponent) {
    if (exponent <= 0) {
        return Real48Range::Underflow;
    }
    if (exponent >= 256) {
        return Real48Range::Overflow;
    }
    return Real48Range::Representable;
}

// A rounded magnitude with its six-byte exponent; zero has exponent 0.
struct NarrowedValue {
    bool negative = false;
    int exponent = 0;
    std::uint64_t bits = 0; // 40 bits, the integer bit at bit 39
};

// The narrowing up to the store. Overflow is reported, not raised, so that a
// caller can first save what it must keep.
inline Real48Range NarrowFields(const ExtendedFields& fields, NarrowedValue& narrowed) {
    const RoundedSignificand rounded = RoundSignificandTo40Bits(fields.significand);
    const int exponent = fields.biasedExponent + (rounded.carried ? 1 : 0) - Real48ExponentOffset;
    const Real48Range range = ClassifyReal48Exponent(exponent);
    if (range == Real48Range::Underflow) {
        narrowed = {};
    } else if (range == Real48Range::Representable) {
        narrowed = {fields.negative, exponent, rounded.bits};
    }
    return range;
}

// Byte 0 the exponent, the 39 bits below the integer bit in bytes 1..5 from
// the least significant up, the sign in bit 7 of byte 5. Zero is six zeros.
inline Real48 PackReal48(const NarrowedValue& value) {
    Real48 packed;
    if (value.exponent == 0) {
        return packed;
    }
    packed.bytes[0] = static_cast<std::uint8_t>(value.exponent);
    for (int byte = 1; byte <= 5; ++byte) {
        packed.bytes[byte] = static_cast<std::uint8_t>(value.bits >> (8 * (byte - 1)));
    }
    packed.bytes[5] &= 0x7F;
    if (value.negative) {
        packed.bytes[5] |= 0x80;
    }
    return packed;
}

// The widened value of a rounded one: its 40 bits on top of 24 zeros.
inline x87::Extended WidenNarrowed(const NarrowedValue& value) {
    if (value.exponent == 0) {
        return x87::Extended();
    }
    return ComposeExtended(
        {value.negative, value.exponent + Real48ExponentOffset, value.bits << 24});
}

// The widening by its steps: e = 0 is +0 whatever the other bytes; the integer bit, then
// the 39 fraction bits from byte 5 down, then 24 zeros.
inline x87::Extended WidenFields(Real48 value) {
    std::uint64_t bits = 1;
    bits = (bits << 7) | (value.bytes[5] & 0x7F);
    for (int byte = 4; byte >= 1; --byte) {
        bits = (bits << 8) | value.bytes[byte];
    }
    return WidenNarrowed({(value.bytes[5] & 0x80) != 0, value.bytes[0], bits});
}

} // namespace invermat
