// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/extended.h"
#include "matrix/real48.h"
#include "matrix/real48_double.h"
#include "matrix/real48_rounding.h"

#include <cstdint>

// The widening and the narrowing for the matrix loops, where a rounded value stays widened
// between terms. The tests hold the results to the same bits as ExtendedToReal48.
namespace invermat {

#if EXTENDED_SOFTWARE

// An element as the loops hold it once unpacked.
using WideReal48 = x87::Extended;

inline WideReal48 WidenReal48(Real48 value) {
    return WidenFields(value);
}

// The software type keeps its fields apart, so the rules apply to them directly.
inline bool TryRoundToReal48(x87::Extended value, x87::Extended& rounded) {
    NarrowedValue narrowed;
    if (NarrowFields(SplitExtended(value), narrowed) == Real48Range::Overflow) {
        return false;
    }
    rounded = WidenNarrowed(narrowed);
    return true;
}

// The bytes of a value that TryRoundToReal48 gave.
inline Real48 PackRounded(x87::Extended rounded) {
    const ExtendedFields fields = SplitExtended(rounded);
    if (fields.biasedExponent == 0) {
        return Real48Zero;
    }
    return PackReal48(
        {fields.negative, fields.biasedExponent - Real48ExponentOffset, fields.significand >> 24});
}

#else

// Doubles hold the six-byte values exactly and load into the x87 registers in one step.
using WideReal48 = double;

inline WideReal48 WidenReal48(Real48 value) {
    return Real48ToDouble(value);
}

// In extended arithmetic alone: reading the 80-bit significand back from memory stalls every
// term on a store, while these few register operations do not.

// Veltkamp's split: the value rounded to nearest with `bits` fewer significant bits than its
// 64. Exact ties may go either way; the caller settles them.
template <int bits> inline x87::Extended SplitToFewerBits(x87::Extended value) {
    const x87::Extended factor((std::uint64_t{1} << bits) + 1);
    const x87::Extended scaled = factor * value;
    const x87::Extended difference = value - scaled;
    return scaled + difference;
}

// Nearest 40-bit value, ties away from zero. A tie is a value that fits in 41 bits but not in
// 40; then the nearer of the two to zero is replaced by the other, the value mirrored about
// the tie.
inline x87::Extended RoundTo40BitsTiesAway(x87::Extended value) {
    const x87::Extended nearest = SplitToFewerBits<24>(value);
    // Evaluated in full rather than short-circuited: a branch on these mispredicts often
    // enough to cost more than the three operations.
    const bool moved = nearest != value;
    const bool fitsIn41Bits = SplitToFewerBits<23>(value) == value;
    const bool towardZero = Abs(nearest) < Abs(value);
    const bool tie = moved & fitsIn41Bits & towardZero;
    return tie ? value + (value - nearest) : nearest;
}

// False, with rounded untouched, where the narrowing would overflow; a magnitude that rounds
// below 2^-128 gives zero.
inline bool TryRoundToReal48(x87::Extended value, x87::Extended& rounded) {
    const x87::Extended nearest = RoundTo40BitsTiesAway(value);
    const x87::Extended magnitude = Abs(nearest);
    if (!(magnitude < x87::Extended(0x1p127))) {
        return false;
    }
    rounded = magnitude < x87::Extended(0x1p-128) ? x87::Extended() : nearest;
    return true;
}

// The bytes of a value that TryRoundToReal48 gave, through the double that holds it exactly.
inline Real48 PackRounded(x87::Extended rounded) {
    return ExactDoubleToReal48(rounded.ToDouble());
}

#endif

inline x87::Extended RoundToReal48(x87::Extended value) {
    x87::Extended rounded;
    if (!TryRoundToReal48(value, rounded)) {
        throw EOverflow();
    }
    return rounded;
}

// The bytes and the overflow of ExtendedToReal48.
inline void NarrowToReal48(x87::Extended value, Real48& destination) {
    destination = PackRounded(RoundToReal48(value));
}

} // namespace invermat
