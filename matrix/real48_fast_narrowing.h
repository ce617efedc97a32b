#pragma once

#include "matrix/real48.h"
#include "matrix/real48_double.h"

#include <cmath>
#include <cstdint>

// The narrowing computed in extended arithmetic alone, for the matrix loops:
// reading the 80-bit significand back from memory stalls every term on a
// store, while these few register operations do not. The tests hold the
// results to the same bits as ExtendedToReal48.
namespace invermat {

// Veltkamp's split: the value rounded to nearest with `bits` fewer
// significant bits than its 64. Exact ties may go either way; the caller
// settles them.
template <int bits> inline long double SplitToFewerBits(long double value) {
    constexpr long double factor = static_cast<long double>((1ULL << bits) + 1);
    const long double scaled = factor * value;
    const long double difference = value - scaled;
    return scaled + difference;
}

// Nearest 40-bit value, ties away from zero. A tie is a value that fits in
// 41 bits but not in 40; then the nearer of the two to zero is replaced by
// the other, the value mirrored about the tie.
inline long double RoundTo40BitsTiesAway(long double value) {
    const long double nearest = SplitToFewerBits<24>(value);
    // Evaluated in full rather than short-circuited: a branch on these
    // mispredicts often enough to cost more than the three operations.
    const bool tie = (nearest != value) & (SplitToFewerBits<23>(value) == value) &
                     (std::fabs(nearest) < std::fabs(value));
    return tie ? value + (value - nearest) : nearest;
}

// False, with rounded untouched, where the narrowing would overflow; a
// magnitude that rounds below 2^-128 gives zero.
inline bool TryRoundToReal48(long double value, long double& rounded) {
    const long double nearest = RoundTo40BitsTiesAway(value);
    const long double magnitude = std::fabs(nearest);
    if (!(magnitude < 0x1p127L)) {
        return false;
    }
    rounded = magnitude < 0x1p-128L ? 0.0L : nearest;
    return true;
}

inline long double RoundToReal48(long double value) {
    long double rounded;
    if (!TryRoundToReal48(value, rounded)) {
        throw EOverflow();
    }
    return rounded;
}

// The bytes and the overflow of ExtendedToReal48, by the steps above.
inline void NarrowToReal48(long double value, Real48& destination) {
    destination = ExactDoubleToReal48(static_cast<double>(RoundToReal48(value)));
}

} // namespace invermat
