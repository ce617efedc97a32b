// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The x87 double-extended arithmetic in integers, for every target whose long double is not the
// x87 format. Each operation gives the bits the x87 unit gives at 64-bit precision and rounding
// to nearest with its exceptions masked: denormalised then rounded tiny results, infinities on
// overflow, the real indefinite for invalid operations and for the encodings the 387 and later
// reject (unnormals, pseudo-NaNs, pseudo-infinities), and its choice among NaN operands.
//
// Normal operands take the inline paths; zeros, denormals, infinities and NaNs go to
// software_extended.cpp.

#include "extended/hot_path.h"
#include "extended/software_rounding.h"
#include "extended/standard_library.h"
#include "extended/wide_integer.h"

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace x87::software {

class Extended;

namespace detail {

Extended SumSpecial(Extended a, Extended b, bool subtract) noexcept;
Extended ProductSpecial(Extended a, Extended b) noexcept;
Extended QuotientSpecial(Extended a, Extended b) noexcept;
Extended SqrtSpecial(Extended x) noexcept;
double ToDoubleSpecial(Extended x) noexcept;
std::int64_t RoundToInt64Special(Extended x) noexcept;

constexpr bool IsNormal(std::uint32_t exponent, std::uint64_t significand) noexcept {
    return exponent - 1 < static_cast<std::uint32_t>(MaxExponent - 1) && (significand >> 63) != 0;
}

// (value:0) shifted right by any count, the bits shifted out jammed into the lowest.
X87_HOT constexpr wide::Words ShiftRightJamExtra(std::uint64_t value,
                                                 std::uint32_t count) noexcept {
    if (count < 64) {
        // Two shifts, so that a count of 0 shifts everything out of the low word.
        return {value >> count, (value << 1) << (63 - count)};
    }
    return {0, ShiftRightJam(value, count - 64)};
}

// The operations on nonzero finite operands, each significand with its integer bit set and each
// exponent biased, below 1 for a denormal.

// The signs of the terms of a sum are as good as random, so the larger magnitude is chosen by
// selection, and a difference is computed as the sum of the two's complement, without branches.
X87_HOT Fields SumOfSigned(bool negativeA, std::int32_t exponentA, std::uint64_t a, bool negativeB,
                           std::int32_t exponentB, std::uint64_t b) noexcept {
    const bool swap = (exponentA < exponentB) | ((exponentA == exponentB) & (a < b));
    const std::int32_t exponent = Select(swap, exponentB, exponentA);
    const std::int32_t smallerExponent = Select(swap, exponentA, exponentB);
    const std::uint64_t larger = Select(swap, b, a);
    const std::uint64_t smaller = Select(swap, a, b);
    const bool negative = Select(swap, negativeB, negativeA);
    const bool subtract = negativeA != negativeB;

    // Both halved: one place of headroom for the carry out of a sum.
    const wide::Words aligned =
        ShiftRightJamExtra(smaller, static_cast<std::uint32_t>(exponent - smallerExponent) + 1);
    auto [high, low] = AddAligned(larger, aligned, subtract);
    std::int32_t resultExponent = exponent + 1;
    if (high == 0) [[unlikely]] {
        // Cancellation this deep leaves nothing in the low word that alignment lost.
        if (low == 0) {
            return {0, 0}; // an exact zero is positive when rounding to nearest
        }
        high = low;
        low = 0;
        resultExponent -= 64;
    }
    const int shift = NormaliseWords(high, low);
    return RoundPack(negative, resultExponent - shift, high, low);
}

X87_HOT Fields MultiplySignificands(bool negative, std::int32_t exponentA, std::uint64_t a,
                                    std::int32_t exponentB, std::uint64_t b) noexcept {
    const wide::Words product = wide::Multiply(a, b);
    const std::uint64_t top = product.high >> 63;
    const std::uint64_t high = (product.high << (1 - top)) | ((product.low >> 1) >> (62 + top));
    const std::uint64_t low = product.low << (1 - top);
    return RoundPack(negative, exponentA + exponentB - Bias + static_cast<std::int32_t>(top), high,
                     low);
}

X87_HOT Fields DivideSignificands(bool negative, std::int32_t exponentA, std::uint64_t a,
                                  std::int32_t exponentB, std::uint64_t b) noexcept {
    // The dividend halved when it is the larger, so that the quotient has exactly 64 bits.
    const bool halved = a >= b;
    const std::uint64_t high = Select(halved, a >> 1, a);
    const std::uint64_t low = Select(halved, a << 63, std::uint64_t{0});
#if defined(__GNUC__)
    // A divisor that the compiler sees, such as a constant 3, divides by its reciprocal, which
    // the compiler works out.
    const wide::QuotientRemainder division =
        __builtin_constant_p(b) ? wide::DivideByReciprocal(high, low, b, wide::Reciprocal(b))
                                : wide::Divide(high, low, b);
#else
    const wide::QuotientRemainder division = wide::Divide(high, low, b);
#endif
    // The remainder decides the rest: at least half of the divisor is the half-unit, and
    // anything but zero or exactly half is below it.
    const std::uint64_t remainder = division.remainder;
    const std::uint64_t toDivisor = b - remainder;
    const std::uint64_t extra =
        (remainder >= toDivisor ? HalfUnit : 0) | ((remainder != 0) & (remainder != toDivisor));
    return RoundPack(negative, exponentA - exponentB + Bias - 1 + halved, division.quotient, extra);
}

// Floor of the square root of a radicand of at least 2^126, and whether the root's next half
// would pass it.
struct Root {
    std::uint64_t root;
    bool aboveHalf;
    bool exact;
};

Root SquareRoot(wide::Words radicand) noexcept;

X87_HOT Fields SqrtSignificand(std::int32_t exponent, std::uint64_t significand) noexcept {
    const std::int32_t unbiased = exponent - Bias;
    // An even power of two is taken out of the radicand; what is left lies in [2^126, 2^128).
    const bool odd = (unbiased & 1) != 0;
    const wide::Words radicand =
        odd ? wide::Words{significand, 0} : wide::Words{significand >> 1, significand << 63};
    const Root root = SquareRoot(radicand);
    // A square root is never exactly halfway between two 64-bit neighbours.
    const std::uint64_t extra = root.aboveHalf ? HalfUnit | 1 : !root.exact;
    return RoundPack(false, (unbiased >> 1) + Bias, root.root, extra);
}

} // namespace detail

class Extended {
public:
    constexpr Extended() noexcept = default;
    constexpr Extended(double value) noexcept : Extended(FromDouble(value)) {}
    template <std::integral I>
    requires(sizeof(I) <= 8) constexpr explicit Extended(I value) noexcept
        : Extended(FromInteger(value)) {}
    Extended(long double) = delete;

    static constexpr Extended FromBits(std::uint16_t signAndExponent,
                                       std::uint64_t significand) noexcept {
        Extended result;
        result.signAndExponent_ = signAndExponent;
        result.significand_ = significand;
        return result;
    }

    constexpr std::uint16_t SignAndExponent() const noexcept { return signAndExponent_; }
    constexpr std::uint64_t Significand() const noexcept { return significand_; }

    X87_HOT double ToDouble() const noexcept {
        const std::int32_t exponent = Exponent() - detail::Bias + 1023;
        if (static_cast<std::uint32_t>(exponent - 1) < 2046u && (significand_ >> 63)) [[likely]] {
            const std::uint64_t mantissa = significand_ >> 11;
            const std::uint64_t up = (significand_ & 0x7FF) > 0x400 - (mantissa & 1);
            // The mantissa's integer bit adds the last unit of the exponent, and a carry out of
            // the rounding the next one, up to infinity's encoding.
            const std::uint64_t magnitude =
                (static_cast<std::uint64_t>(exponent - 1) << 52) + mantissa + up;
            return std::bit_cast<double>(Sign() << 63 | magnitude);
        }
        return detail::ToDoubleSpecial(*this);
    }

    X87_HOT std::int64_t RoundToInt64() const noexcept {
        // Places below the units; 1 to 64 is a magnitude in [1/2, 2^63).
        const std::int32_t below = detail::Bias + 63 - Exponent();
        if (static_cast<std::uint32_t>(below - 1) < 64u && (significand_ >> 63)) [[likely]] {
            const std::uint64_t whole = (significand_ >> 1) >> (below - 1);
            const std::uint64_t fraction = significand_ << (64 - below);
            const std::uint64_t magnitude = whole + detail::RoundsUp(whole, fraction);
            // 2^63 of either sign wraps to INT64_MIN: the value itself or the indefinite.
            return static_cast<std::int64_t>(Sign() ? 0 - magnitude : magnitude);
        }
        return detail::RoundToInt64Special(*this);
    }

    X87_HOT friend Extended operator+(Extended a, Extended b) noexcept { return Sum(a, b, false); }
    X87_HOT friend Extended operator-(Extended a, Extended b) noexcept { return Sum(a, b, true); }

    X87_HOT friend Extended operator*(Extended a, Extended b) noexcept {
        if (!BothNormal(a, b)) [[unlikely]] {
            return detail::ProductSpecial(a, b);
        }
        return FromFields(detail::MultiplySignificands(
            ((a.signAndExponent_ ^ b.signAndExponent_) & detail::SignBit) != 0, a.Exponent(),
            a.significand_, b.Exponent(), b.significand_));
    }

    X87_HOT friend Extended operator/(Extended a, Extended b) noexcept {
        if (!BothNormal(a, b)) [[unlikely]] {
            return detail::QuotientSpecial(a, b);
        }
        return FromFields(detail::DivideSignificands(
            ((a.signAndExponent_ ^ b.signAndExponent_) & detail::SignBit) != 0, a.Exponent(),
            a.significand_, b.Exponent(), b.significand_));
    }

    // The sign alone changes, whatever the operand, as fchs and fabs do.
    friend constexpr Extended operator-(Extended a) noexcept {
        return FromBits(a.signAndExponent_ ^ detail::SignBit, a.significand_);
    }
    friend constexpr Extended Abs(Extended x) noexcept {
        return FromBits(x.signAndExponent_ & ~detail::SignBit, x.significand_);
    }

    X87_HOT friend Extended Sqrt(Extended x) noexcept {
        if (x.signAndExponent_ >= detail::SignBit ||
            !detail::IsNormal(x.Exponent(), x.significand_)) [[unlikely]] {
            return detail::SqrtSpecial(x);
        }
        return FromFields(detail::SqrtSignificand(x.Exponent(), x.significand_));
    }

    Extended& operator+=(Extended b) noexcept { return *this = *this + b; }
    Extended& operator-=(Extended b) noexcept { return *this = *this - b; }
    Extended& operator*=(Extended b) noexcept { return *this = *this * b; }
    Extended& operator/=(Extended b) noexcept { return *this = *this / b; }

    // NaNs and the rejected encodings are unordered; zeros are equal whatever their signs, and
    // a pseudo-denormal equals the normal number of the same significand.
    friend constexpr bool operator==(Extended a, Extended b) noexcept {
        return Ordered(a, b) && a.MagnitudeExponent() == b.MagnitudeExponent() &&
               a.significand_ == b.significand_ && (a.Sign() == b.Sign() || a.IsZero());
    }
    friend constexpr bool operator!=(Extended a, Extended b) noexcept { return !(a == b); }
    friend constexpr bool operator<(Extended a, Extended b) noexcept {
        return Ordered(a, b) && Below(a, b);
    }
    friend constexpr bool operator>(Extended a, Extended b) noexcept {
        return Ordered(a, b) && Below(b, a);
    }
    friend constexpr bool operator<=(Extended a, Extended b) noexcept {
        return Ordered(a, b) && !Below(b, a);
    }
    friend constexpr bool operator>=(Extended a, Extended b) noexcept {
        return Ordered(a, b) && !Below(a, b);
    }

private:
    static constexpr Extended FromFields(detail::Fields fields) noexcept {
        return FromBits(fields.signAndExponent, fields.significand);
    }

    X87_HOT static constexpr Extended FromDouble(double value) noexcept {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        const auto sign = static_cast<std::uint16_t>((bits >> 48) & detail::SignBit);
        const auto exponent = static_cast<std::uint32_t>(bits >> 52) & 0x7FF;
        const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
        if (exponent - 1 < 0x7FEu) [[likely]] {
            return FromBits(static_cast<std::uint16_t>(sign | (exponent + detail::Bias - 1023)),
                            detail::IntegerBit | fraction << 11);
        }
        if (exponent == 0) {
            if (fraction == 0) {
                return FromBits(sign, 0);
            }
            // A double's subnormal is a normal number here.
            const int shift = std::countl_zero(fraction);
            return FromBits(static_cast<std::uint16_t>(sign | (detail::Bias + 63 - 1074 - shift)),
                            fraction << shift);
        }
        // Loading a signalling NaN quiets it.
        return FromBits(static_cast<std::uint16_t>(sign | detail::MaxExponent),
                        detail::IntegerBit | (fraction == 0 ? 0 : detail::QuietBit) |
                            fraction << 11);
    }

    template <std::integral I> static constexpr Extended FromInteger(I value) noexcept {
        const bool negative = std::is_signed_v<I> && value < 0;
        const auto bits = static_cast<std::uint64_t>(value);
        const std::uint64_t magnitude = negative ? 0 - bits : bits;
        if (magnitude == 0) {
            return Extended();
        }
        const int shift = std::countl_zero(magnitude);
        return FromBits(
            static_cast<std::uint16_t>(detail::SignField(negative) | (detail::Bias + 63 - shift)),
            magnitude << shift);
    }

    X87_HOT static Extended Sum(Extended a, Extended b, bool subtract) noexcept {
        if (!BothNormal(a, b)) [[unlikely]] {
            return detail::SumSpecial(a, b, subtract);
        }
        return FromFields(detail::SumOfSigned(a.Sign() != 0, a.Exponent(), a.significand_,
                                              (b.Sign() != 0) != subtract, b.Exponent(),
                                              b.significand_));
    }

    static constexpr bool BothNormal(Extended a, Extended b) noexcept {
        return detail::IsNormal(a.Exponent(), a.significand_) &&
               detail::IsNormal(b.Exponent(), b.significand_);
    }

    constexpr std::int32_t Exponent() const noexcept { return signAndExponent_ & 0x7FFF; }
    constexpr std::uint64_t Sign() const noexcept { return signAndExponent_ >> 15; }
    constexpr bool IsZero() const noexcept { return Exponent() == 0 && significand_ == 0; }

    constexpr bool IsUnordered() const noexcept {
        return Exponent() == detail::MaxExponent ? significand_ != detail::IntegerBit
                                                 : (Exponent() != 0) & !(significand_ >> 63);
    }
    static constexpr bool Ordered(Extended a, Extended b) noexcept {
        return (static_cast<unsigned>(a.IsUnordered()) | static_cast<unsigned>(b.IsUnordered())) ==
               0;
    }

    // A pseudo-denormal counts with the exponent it stands for.
    constexpr std::int32_t MagnitudeExponent() const noexcept {
        return Exponent() | static_cast<std::int32_t>(Exponent() == 0 && (significand_ >> 63));
    }
    static constexpr bool MagnitudeBelow(Extended a, Extended b) noexcept {
        return a.MagnitudeExponent() < b.MagnitudeExponent() ||
               (a.MagnitudeExponent() == b.MagnitudeExponent() && a.significand_ < b.significand_);
    }
    // For ordered operands.
    static constexpr bool Below(Extended a, Extended b) noexcept {
        if (a.Sign() != b.Sign()) {
            return a.Sign() != 0 && !(a.IsZero() && b.IsZero());
        }
        return a.Sign() != 0 ? MagnitudeBelow(b, a) : MagnitudeBelow(a, b);
    }

    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

} // namespace x87::software
