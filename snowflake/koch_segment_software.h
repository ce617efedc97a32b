// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/software_extended.h"
#include "extended/standard_library.h"
#include "extended/wide_integer.h"

#include <cstdint>

// The von Koch step's coordinates in integers on the doubles' fields, for the software path:
// the same results as the extended expressions evaluated one operation at a time, each
// intermediate rounded to 64 bits with ties to even where the extended arithmetic rounds it.
// Finite double operands keep every intermediate far inside the extended range (magnitudes
// between 2^-2200 and 2^2100), so that only the stores into doubles can leave the normal range;
// this is what makes it cheaper than the general software operations.
// The steps are forced inline: the compilers judge them too large, and without it the x and y
// computations, which are independent, are not interleaved.
#if defined(__GNUC__) || defined(__clang__)
#define KOCH_SOFTWARE_INLINE [[gnu::always_inline]] inline
#elif defined(_MSC_VER)
#define KOCH_SOFTWARE_INLINE __forceinline
#else
#define KOCH_SOFTWARE_INLINE inline
#endif

namespace nivex::koch_software {

inline constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

// A zero's exponent: far enough below every other that a zero is always the smaller term of a
// sum, and shifted out of it without a trace.
inline constexpr std::int32_t ZeroExponent = -(1 << 20);

// m × 2^exponent, with bit 63 of m set, or a zero of either sign where m = 0.
struct Wide {
    std::uint64_t m = 0;
    std::int32_t exponent = ZeroExponent;
    bool negative = false;
};

// One of two values by conditional moves: the conditions here are as good as random.
template <typename T> KOCH_SOFTWARE_INLINE T Select(bool condition, T ifTrue, T ifFalse) {
#if defined(__clang__)
    return __builtin_unpredictable(condition) ? ifTrue : ifFalse;
#elif defined(__GNUC__)
    return __builtin_expect_with_probability(condition, 1, 0.5) ? ifTrue : ifFalse;
#else
    return condition ? ifTrue : ifFalse;
#endif
}

// Any finite double, a subnormal normalised; false for an infinity or a NaN.
KOCH_SOFTWARE_INLINE bool Unpack(double value, Wide& out) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto field = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    out.negative = (bits >> 63) != 0;
    // Zeros are common (a horizontal segment's dy), so they take the normal path.
    if ((static_cast<std::uint32_t>(field - 1) < 0x7FEu) | ((bits << 1) == 0)) [[likely]] {
        const bool zero = field == 0;
        out.m = (static_cast<std::uint64_t>(!zero) << 63) | (fraction << 11);
        out.exponent = Select(zero, ZeroExponent, field - 1075 - 11);
        return true;
    }
    if (field == 0x7FF) {
        return false;
    }
    const int shift = std::countl_zero(fraction);
    out.m = fraction << shift;
    out.exponent = -1074 - shift;
    return true;
}

// m plus the rounding to nearest, ties to even, of the 64 bits below it; a carry out of the
// 64 bits gives 1.000...0 one place up. A zero m stays zero.
KOCH_SOFTWARE_INLINE Wide Rounded(bool negative, std::int32_t exponent, std::uint64_t m,
                                  std::uint64_t rest) {
    const std::uint64_t rounded = m + (static_cast<std::uint64_t>(rest > IntegerBit) |
                                       (static_cast<std::uint64_t>(rest == IntegerBit) & m & 1));
    const bool carry = rounded < m;
    return {rounded | (static_cast<std::uint64_t>(carry) << 63), exponent + carry, negative};
}

// x + y rounded once to 64 bits, both halved for a carry's headroom and the difference taken as
// the sum of the two's complement, without branches. Alignment past 127 places keeps only a
// jammed lowest bit, which keeps the rounding exact: it cannot make a tie, nor hide one.
KOCH_SOFTWARE_INLINE Wide Sum(const Wide& x, const Wide& y) {
    const bool swap = (x.exponent < y.exponent) | ((x.exponent == y.exponent) & (x.m < y.m));
    const std::int32_t exponent = Select(swap, y.exponent, x.exponent);
    const std::int32_t smallerExponent = Select(swap, x.exponent, y.exponent);
    const std::uint64_t larger = Select(swap, y.m, x.m);
    const std::uint64_t smaller = Select(swap, x.m, y.m);
    const bool negative = Select(swap, y.negative, x.negative);
    const bool subtract = x.negative != y.negative;

    // smaller:0 shifted right by count in [1, 127], what goes out jammed into the lowest bit.
    const std::uint32_t difference = static_cast<std::uint32_t>(exponent - smallerExponent);
    const std::uint32_t count = difference < 126 ? difference + 1 : 127;
    const std::uint32_t place = count & 63;
    const std::uint64_t kept = smaller >> place;
    const std::uint64_t out = (smaller << 1) << (63 - place);
    const bool far = count >= 64;
    const std::uint64_t alignedHigh = Select(far, std::uint64_t{0}, kept);
    const std::uint64_t alignedLow = Select(far, kept | (out != 0), out);

    auto [high, low] =
        x87::software::detail::AddAligned(larger, {alignedHigh, alignedLow}, subtract);
    std::int32_t resultExponent = exponent + 1;
    if (high == 0) [[unlikely]] {
        // Cancellation this deep leaves nothing in the low word that alignment lost.
        if (low == 0) {
            // An exact cancellation is +0; two zeros give -0 only when both are negative.
            return {0, ZeroExponent, x.negative && y.negative};
        }
        high = low;
        low = 0;
        resultExponent -= 64;
    }
    const int shift = x87::software::detail::NormaliseWords(high, low);
    return Rounded(negative, resultExponent - shift, high, low);
}

KOCH_SOFTWARE_INLINE Wide Difference(const Wide& x, Wide y) {
    y.negative = !y.negative;
    return Sum(x, y);
}

// x × y rounded once to 64 bits; a zero factor gives a zero, its exponent still far below.
KOCH_SOFTWARE_INLINE Wide Product(const Wide& x, const Wide& y) {
    const x87::wide::Words exact = x87::wide::Multiply(x.m, y.m);
    const auto top = static_cast<int>(exact.high >> 63);
    // The 128-bit product has its top bit at 127 or 126; the latter moves up one place.
    return Rounded(x.negative != y.negative, x.exponent + y.exponent + 63 + top,
                   (exact.high << (1 - top)) | ((exact.low >> 1) >> (62 + top)),
                   exact.low << (1 - top));
}

// x / 3 rounded once to 64 bits. With m = 3q + r, m × 2^k / 3 = q × 2^k + r × 2^k / 3, where
// r × 2^k is at most 8: the quotient's last digits come from a small division. The remainder of
// a division by 3 is never half of it, so there is no tie, and 2/3 rounds up, 1/3 down.
KOCH_SOFTWARE_INLINE Wide ThirdOf(const Wide& x) {
    // k = 2 keeps 64 bits below 3 × 2^62, k = 1 from there.
    const int k = Select(x.m < (std::uint64_t{3} << 62), 2, 1);
    const std::uint64_t q = x.m / 3;
    const auto r = static_cast<std::uint32_t>(x.m % 3) << k;
    // floor(4m/3) + 1 stays below 2^64 for m < 3 × 2^62, and 2m/3 is far below it: no carry.
    const std::uint64_t m = (q << k) + r / 3 + static_cast<std::uint64_t>(r % 3 == 2);
    return {m, x.exponent - k, x.negative};
}

// Into a double, nearest with ties to even, the general arithmetic taking what leaves the
// normal range.
KOCH_SOFTWARE_INLINE double ToDouble(const Wide& x) {
    const std::int32_t field = x.exponent + 63 + 1023;
    const bool zero = x.m == 0;
    if ((static_cast<std::uint32_t>(field - 1) < 2046u) | zero) [[likely]] {
        const std::uint64_t mantissa = x.m >> 11;
        const std::uint64_t up = (x.m & 0x7FF) > 0x400 - (mantissa & 1);
        // The mantissa's integer bit adds the last unit of the exponent, and a carry out of the
        // rounding the next one.
        const std::uint64_t magnitude = Select(
            zero, std::uint64_t{0}, (static_cast<std::uint64_t>(field - 1) << 52) + mantissa + up);
        return std::bit_cast<double>((static_cast<std::uint64_t>(x.negative) << 63) | magnitude);
    }
    const auto biased = static_cast<std::uint16_t>((x.negative ? 0x8000 : 0) |
                                                   (x.exponent + 63 + x87::software::detail::Bias));
    return x87::software::Extended::FromBits(biased, x.m).ToDouble();
}

// Exact: only the exponent changes, and it stays inside the extended range (a zero's stays
// far below).
KOCH_SOFTWARE_INLINE Wide Scaled(Wide x, std::int32_t powerOfTwo) {
    x.exponent += powerOfTwo;
    return x;
}

// The six coordinates of the three points between a and b, in the order x1, y1, x2, y2, x3, y3.
struct SegmentPoints {
    double x1;
    double y1;
    double x2;
    double y2;
    double x3;
    double y3;
};

// (to - from) / 3 into a double. Finite: |to - from| is at most twice the largest double, and
// two thirds of it rounds to a double no larger.
KOCH_SOFTWARE_INLINE double StoredThird(const Wide& from, const Wide& to) {
    return ToDouble(ThirdOf(Difference(to, from)));
}

// False for a non-finite operand, which the general arithmetic takes.
KOCH_SOFTWARE_INLINE bool TryThirdOf(double from, double to, double& third) {
    Wide f;
    Wide t;
    if (!Unpack(from, f) || !Unpack(to, t)) [[unlikely]] {
        return false;
    }
    third = StoredThird(f, t);
    return true;
}

// False, with out untouched, for a non-finite operand, which the general arithmetic takes.
KOCH_SOFTWARE_INLINE bool TryDivideSegment(double ax, double ay, double bx, double by, double cos30,
                                           double sin30, SegmentPoints& out) {
    Wide x;
    Wide y;
    Wide toX;
    Wide toY;
    Wide c;
    Wide s;
    if (!Unpack(ax, x) || !Unpack(ay, y) || !Unpack(bx, toX) || !Unpack(by, toY) ||
        !Unpack(cos30, c) || !Unpack(sin30, s)) [[unlikely]] {
        return false;
    }
    Wide dx;
    Wide dy;
    Unpack(StoredThird(x, toX), dx);
    Unpack(StoredThird(y, toY), dy);
    // The half of a double is exact in the extended range, as the product by 0.5 is.
    const bool half = sin30 == 0.5;
    const Wide sdx = half ? Scaled(dx, -1) : Product(s, dx);
    const Wide sdy = half ? Scaled(dy, -1) : Product(s, dy);
    const Wide x1 = Sum(x, dx);
    const Wide y1 = Sum(y, dy);
    out.x1 = ToDouble(x1);
    out.y1 = ToDouble(y1);
    out.x2 = ToDouble(Sum(Sum(x1, sdx), Product(c, dy)));
    out.y2 = ToDouble(Sum(Difference(y1, Product(c, dx)), sdy));
    // 2 × dx is exact, as the halving is.
    out.x3 = ToDouble(Sum(Scaled(dx, 1), x));
    out.y3 = ToDouble(Sum(Scaled(dy, 1), y));
    return true;
}

} // namespace nivex::koch_software
