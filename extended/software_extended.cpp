// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/software_extended.h"

#include <cmath>

namespace x87::software::detail {

// RoundPack calls this when the biased exponent is outside 1 to MaxExponent - 1. Past the first
// test the exponent is therefore at most 0, and the shift of 1 - exponent is at least 1.
Fields RoundPackOutOfRange(bool negative, std::int32_t exponent, std::uint64_t significand,
                           std::uint64_t extra) noexcept {
    if (exponent >= MaxExponent) {
        return {static_cast<std::uint16_t>(SignField(negative) | MaxExponent), IntegerBit};
    }
    // Denormalised first, then rounded once at the denormals' fixed precision.
    const wide::Words shifted =
        ShiftRightJam(wide::Words{significand, extra}, static_cast<std::uint32_t>(1 - exponent));
    // With exponent 0, a significand of all ones and no extra, the shift of 1 leaves 2^63 - 1 and
    // a tie. The odd last bit rounds it up to 2^63, whose top bit then becomes the exponent field
    // of 1.
    const std::uint64_t rounded = shifted.high + RoundsUp(shifted.high, shifted.low);
    // Rounding up into the integer bit gives the smallest normal number.
    return {static_cast<std::uint16_t>(SignField(negative) | (rounded >> 63)), rounded};
}

// Needs a radicand of at least 2^126, so that the root fills 64 bits. The floating-point estimate
// only picks the start; the integer steps after it decide the result.
Root SquareRoot(wide::Words radicand) noexcept {
    // A double's root is within 2^12 of the true one; moved above it by more than that, it
    // starts one Newton step that lands on the floor or one above it.
    const double estimate =
        std::sqrt(static_cast<double>(radicand.high) * 0x1p64 + static_cast<double>(radicand.low));
    // The bound keeps both the conversion and the added 2^14 within 64 bits; an estimate rounded
    // up to 2^64 could not be converted at all.
    const std::uint64_t start = estimate >= 0x1p64 - 0x1p14
                                    ? ~std::uint64_t{0}
                                    : static_cast<std::uint64_t>(estimate) + (1u << 14);
    // Only a root just below 2^64 leaves a quotient too wide; the start is then the largest.
    const std::uint64_t quotient =
        radicand.high >= start ? start : wide::Divide(radicand.high, radicand.low, start).quotient;
    // The mean of start and quotient, halved before adding because their sum can pass 64 bits. The
    // last term restores the unit lost when both are odd: 7 and 5 give 3 + 2 + 1 = 6.
    std::uint64_t root = (start >> 1) + (quotient >> 1) + (start & quotient & 1);
    wide::Words square = wide::Multiply(root, root);
    // The mean of a start and its quotient is never below the floor of the root, so correcting
    // downwards is enough. The square must follow each change of the root, since the remainder
    // below is taken from it.
    while (square.high > radicand.high ||
           (square.high == radicand.high && square.low > radicand.low)) {
        --root;
        square = wide::Multiply(root, root);
    }
    // The remainder over 128 bits, with the borrow passed to the high word. It can reach twice the
    // root, so the high word may be 1.
    const std::uint64_t restLow = radicand.low - square.low;
    const std::uint64_t restHigh = radicand.high - square.high - (radicand.low < square.low);
    // The square of root + 1/2 is root^2 + root + 1/4, so a whole remainder passes the halfway
    // point exactly when it exceeds the root. In small numbers, 7 leaves 3 over a root of 2 and is
    // above half, while 6 leaves 2 and is not.
    return {root, restHigh != 0 || restLow > root, restHigh == 0 && restLow == 0};
}

namespace {

enum class Kind { Zero, Finite, Infinity, QuietNaN, SignallingNaN, Rejected };

// An operand by kind, a finite one normalised.
struct Unpacked {
    // Exponent and significand carry a value for Finite only and are 0 for the other kinds. A
    // NaN's payload has to be read from the original operand.
    Kind kind;
    bool negative;
    // Biased, and below 1 for a denormal: the smallest one has -62.
    std::int32_t exponent;
    std::uint64_t significand;
};

// Sorts by exponent field first, because the integer bit means something different at each end of
// the range: required at the maximum and in the middle, optional at 0.
Unpacked Unpack(Extended x) noexcept {
    const bool negative = x.SignAndExponent() >= SignBit;
    const std::int32_t exponent = x.SignAndExponent() & MaxExponent;
    const std::uint64_t significand = x.Significand();
    const bool integerBit = (significand >> 63) != 0;
    if (exponent == MaxExponent) {
        if (!integerBit) {
            return {Kind::Rejected, negative, 0, 0}; // pseudo-infinity or pseudo-NaN
        }
        if (significand == IntegerBit) {
            return {Kind::Infinity, negative, 0, 0};
        }
        return {(significand & QuietBit) ? Kind::QuietNaN : Kind::SignallingNaN, negative, 0, 0};
    }
    if (exponent != 0) {
        if (!integerBit) {
            return {Kind::Rejected, negative, 0, 0}; // unnormal
        }
        return {Kind::Finite, negative, exponent, significand};
    }
    if (significand == 0) {
        return {Kind::Zero, negative, 0, 0};
    }
    // An exponent field of 0 has the same scale as a field of 1, so with the integer bit already
    // set only the exponent changes.
    if (integerBit) {
        return {Kind::Finite, negative, 1, significand}; // pseudo-denormal
    }
    const Normalised normalised = NormaliseSubnormal(significand);
    return {Kind::Finite, negative, normalised.exponent, normalised.significand};
}

constexpr bool IsNaN(Kind kind) noexcept {
    return kind == Kind::QuietNaN || kind == Kind::SignallingNaN;
}

Extended Make(Fields fields) noexcept {
    return Extended::FromBits(fields.signAndExponent, fields.significand);
}

Extended Signed(bool negative, std::uint16_t exponent, std::uint64_t significand) noexcept {
    return Extended::FromBits(static_cast<std::uint16_t>(SignField(negative) | exponent),
                              significand);
}

Extended Zero(bool negative) noexcept {
    return Signed(negative, 0, 0);
}

Extended Infinity(bool negative) noexcept {
    return Signed(negative, MaxExponent, IntegerBit);
}

// Sign and payload stay; a NaN that is already quiet comes back unchanged.
Extended Quieted(Extended nan) noexcept {
    return Extended::FromBits(nan.SignAndExponent(), nan.Significand() | QuietBit);
}

// A finite operand in its canonical encoding: a pseudo-denormal becomes normal.
Extended Repacked(const Unpacked& x) noexcept {
    // No rounding happens here. For a denormal, RoundPack shifts back out just the zeros that
    // normalising moved in: the smallest goes from 2^63 at exponent -62 down by 63 places to 1.
    return Make(RoundPack(x.negative, x.exponent, x.significand, 0));
}

// The result of an operation with a rejected encoding or a NaN among its operands, if it has
// one: a quiet NaN before a signalling one, then the larger significand, then the positive one.
bool ResolveInvalid(Extended a, const Unpacked& ua, Extended b, const Unpacked& ub,
                    Extended& result) noexcept {
    // A rejected encoding outranks a NaN in the other operand, whose payload is then lost.
    if (ua.kind == Kind::Rejected || ub.kind == Kind::Rejected) {
        result = Make(DefaultNaN);
        return true;
    }
    if (!IsNaN(ua.kind) && !IsNaN(ub.kind)) {
        return false;
    }
    if (!IsNaN(ub.kind)) {
        result = Quieted(a);
    } else if (!IsNaN(ua.kind)) {
        result = Quieted(b);
    } else if (ua.kind != ub.kind) {
        // One is quiet and the other signalling, so the quiet one wins even with the smaller
        // significand.
        result = Quieted(ua.kind == Kind::QuietNaN ? a : b);
    } else if (a.Significand() != b.Significand()) {
        result = Quieted(a.Significand() > b.Significand() ? a : b);
    } else {
        // Only the sign can still differ here; if both are negative, the operands are identical
        // and either will do.
        result = Quieted(ua.negative ? b : a);
    }
    return true;
}

// Unpacks both operands and settles the rejected encodings and NaNs; `rest` does the others.
template <typename Rest> Extended Binary(Extended a, Extended b, Rest rest) noexcept {
    const Unpacked ua = Unpack(a);
    const Unpacked ub = Unpack(b);
    // After this, `rest` meets only zeros, finite values and infinities.
    if (Extended nan; ResolveInvalid(a, ua, b, ub, nan)) {
        return nan;
    }
    return rest(ua, ub);
}

} // namespace

namespace {

// A zero and a normal number come often (a coordinate that does not move, a sum's start); they
// skip the unpacking.
bool HoldsZero(Extended x) noexcept {
    return (x.SignAndExponent() & MaxExponent) == 0 && x.Significand() == 0;
}

bool HoldsNormal(Extended x) noexcept {
    return IsNormal(static_cast<std::uint32_t>(x.SignAndExponent() & MaxExponent), x.Significand());
}

// A zero with the sign of a product or quotient. It suits only a zero paired with a normal
// operand, as zero times infinity and zero over zero are invalid.
Extended SignOfProduct(Extended a, Extended b) noexcept {
    return Extended::FromBits((a.SignAndExponent() ^ b.SignAndExponent()) & SignBit, 0);
}

} // namespace

// The shortcuts require the other operand to be normal. Two zeros need the sign rule below, and a
// denormal operand may need repacking.
Extended SumSpecial(Extended a, Extended b, bool subtract) noexcept {
    if (HoldsZero(b) && HoldsNormal(a)) {
        return a;
    }
    if (HoldsZero(a) && HoldsNormal(b)) {
        return subtract ? -b : b;
    }
    return Binary(a, b, [&](const Unpacked& ua, Unpacked ub) {
        // Subtraction becomes addition of the negated second operand. This comes after the NaNs
        // are settled, so a NaN from `b` keeps its own sign.
        ub.negative = ub.negative != subtract;
        if (ua.kind == Kind::Infinity) {
            return ub.kind == Kind::Infinity && ub.negative != ua.negative ? Make(DefaultNaN) : a;
        }
        if (ub.kind == Kind::Infinity) {
            // Built from the adjusted sign, since `b` itself still has the sign from before the
            // subtraction.
            return Infinity(ub.negative);
        }
        if (ub.kind == Kind::Zero) {
            // Two zeros give a negative one only if both terms are negative: -0 - (+0) is -0, but
            // +0 - (+0) is +0.
            return ua.kind == Kind::Zero ? Zero(ua.negative && ub.negative) : Repacked(ua);
        }
        if (ua.kind == Kind::Zero) {
            return Repacked(ub);
        }
        return Make(SumOfSigned(ua.negative, ua.exponent, ua.significand, ub.negative, ub.exponent,
                                ub.significand));
    });
}

Extended ProductSpecial(Extended a, Extended b) noexcept {
    if ((HoldsZero(a) && HoldsNormal(b)) || (HoldsZero(b) && HoldsNormal(a))) {
        return SignOfProduct(a, b);
    }
    return Binary(a, b, [](const Unpacked& ua, const Unpacked& ub) {
        const bool negative = ua.negative != ub.negative;
        if (ua.kind == Kind::Infinity || ub.kind == Kind::Infinity) {
            return ua.kind == Kind::Zero || ub.kind == Kind::Zero ? Make(DefaultNaN)
                                                                  : Infinity(negative);
        }
        if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) {
            return Zero(negative);
        }
        return Make(MultiplySignificands(negative, ua.exponent, ua.significand, ub.exponent,
                                         ub.significand));
    });
}

// The order of the tests settles the pairs: an infinity over zero is caught as an infinity, and
// zero over zero as invalid, before the plain division by zero.
Extended QuotientSpecial(Extended a, Extended b) noexcept {
    if (HoldsZero(a) && HoldsNormal(b)) {
        return SignOfProduct(a, b);
    }
    return Binary(a, b, [](const Unpacked& ua, const Unpacked& ub) {
        const bool negative = ua.negative != ub.negative;
        if (ua.kind == Kind::Infinity) {
            return ub.kind == Kind::Infinity ? Make(DefaultNaN) : Infinity(negative);
        }
        if (ua.kind == Kind::Zero) {
            return ub.kind == Kind::Zero ? Make(DefaultNaN) : Zero(negative);
        }
        if (ub.kind == Kind::Infinity) {
            return Zero(negative);
        }
        if (ub.kind == Kind::Zero) {
            // The divisor's sign counts even for a zero, so 1 / -0 is negative infinity.
            return Infinity(negative); // division by zero
        }
        return Make(
            DivideSignificands(negative, ua.exponent, ua.significand, ub.exponent, ub.significand));
    });
}

Extended SqrtSpecial(Extended x) noexcept {
    const Unpacked ux = Unpack(x);
    switch (ux.kind) {
    case Kind::Rejected:
        return Make(DefaultNaN);
    case Kind::QuietNaN:
    case Kind::SignallingNaN:
        return Quieted(x);
    case Kind::Zero:
        return x; // keeps its sign
    case Kind::Infinity:
    case Kind::Finite:
        // Zeros have already returned, so the sign now means a value truly below zero, negative
        // infinity included.
        if (ux.negative) {
            return Make(DefaultNaN);
        }
        // Halving the exponent brings a denormal's root well into the normal range: -62 becomes
        // 8160.
        return ux.kind == Kind::Infinity ? x : Make(SqrtSignificand(ux.exponent, ux.significand));
    }
    return Make(DefaultNaN);
}

double ToDoubleSpecial(Extended x) noexcept {
    const Unpacked ux = Unpack(x);
    const std::uint64_t sign = static_cast<std::uint64_t>(ux.negative) << 63;
    constexpr std::uint64_t infinity = 0x7FF0'0000'0000'0000;
    switch (ux.kind) {
    case Kind::Rejected:
        return std::bit_cast<double>(0xFFF8'0000'0000'0000);
    case Kind::QuietNaN:
    // The shift by 11 puts the integer bit at bit 52, where the mask drops it, and loses the
    // payload's low 11 bits. Setting the quiet bit also keeps a NaN with nothing left in its
    // fraction from reading as infinity.
    case Kind::SignallingNaN:
        // The significand's top fraction bits, quieted.
        return std::bit_cast<double>(sign | infinity | 0x0008'0000'0000'0000 |
                                     ((x.Significand() >> 11) & 0x000F'FFFF'FFFF'FFFF));
    case Kind::Zero:
        return std::bit_cast<double>(sign);
    case Kind::Infinity:
        return std::bit_cast<double>(sign | infinity);
    case Kind::Finite:
        break;
    }
    const std::int32_t exponent = ux.exponent - Bias + 1023;
    if (exponent >= 2047) {
        return std::bit_cast<double>(sign | infinity);
    }
    if (exponent >= 1) {
        return Extended::FromBits(static_cast<std::uint16_t>(SignField(ux.negative) | ux.exponent),
                                  ux.significand)
            .ToDouble();
    }
    // Into double's subnormals: units of 2^-1074, rounded once; the largest round up into the
    // smallest normal number by themselves.
    const wide::Words units =
        ShiftRightJamExtra(ux.significand, static_cast<std::uint32_t>(12 - exponent));
    // At exponent 0 the shift is 12: a significand of all ones leaves 2^52 - 1 with more than half
    // below it and rounds to 2^52, the encoding of the smallest normal double.
    return std::bit_cast<double>(sign | (units.high + RoundsUp(units.high, units.low)));
}

std::int64_t RoundToInt64Special(Extended x) noexcept {
    const Unpacked ux = Unpack(x);
    if (ux.kind == Kind::Zero) {
        return 0;
    }
    constexpr std::int64_t indefinite = INT64_MIN;
    // From this exponent on, the magnitude is at least 2^63. The one such value that fits, -2^63,
    // has the same bits as the indefinite.
    if (ux.kind != Kind::Finite || ux.exponent >= Bias + 63) {
        return indefinite;
    }
    // Exponent Bias - 1 is left out because [1/2, 1) still needs rounding: 0.5 ties to 0, while
    // 0.75 gives 1.
    if (ux.exponent < Bias - 1) {
        return 0; // below one half
    }
    return Extended::FromBits(static_cast<std::uint16_t>(SignField(ux.negative) | ux.exponent),
                              ux.significand)
        .RoundToInt64();
}

} // namespace x87::software::detail
