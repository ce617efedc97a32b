// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/wide_integer.h"
#include "matrix/real48.h"
#include "matrix/real48_rounding.h"

#include <bit>
#include <cstdint>

// One term of the matrix product, s := narrow(widen(s) + widen(a) × widen(b)), in integers on
// the operands' fields: the product and the sum each rounded to 64 bits, ties to even, as the
// extended arithmetic rounds them, then the sum to 40 bits, ties away from zero. Six-byte
// operands keep every intermediate far inside the extended range, so neither denormals nor
// infinities arise; this is what makes it cheaper than the general software operations.
namespace invermat {

// significand × 2^exponent, the significand's 40 bits with the integer bit at bit 39; a zero
// significand is the value zero.
struct UnpackedReal48 {
    std::uint64_t significand = 0;
    std::int32_t exponent = 0;
    bool negative = false;
};

// The unit exponent of a six-byte value: 1.f × 2^(e - 129) = significand × 2^(e - 168).
inline constexpr int UnpackedExponentOffset = 129 + 39;

inline UnpackedReal48 Unpack(Real48 value) {
    if (value.bytes[0] == 0) {
        return {};
    }
    std::uint64_t bits = 0x80 | (value.bytes[5] & 0x7F);
    for (int byte = 4; byte >= 1; --byte) {
        bits = (bits << 8) | value.bytes[byte];
    }
    return {bits, value.bytes[0] - UnpackedExponentOffset, (value.bytes[5] & 0x80) != 0};
}

inline Real48 Pack(const UnpackedReal48& value) {
    if (value.significand == 0) {
        return Real48Zero;
    }
    return PackReal48({value.negative, value.exponent + UnpackedExponentOffset, value.significand});
}

namespace multiply_add {

inline constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

// To nearest, ties to even, given the 64 bits below the kept ones: 1 to add, else 0. Computed
// without branches, since the rounding direction of random operands is a coin toss.
inline std::uint64_t RoundingIncrement(std::uint64_t kept, std::uint64_t rest) {
    return static_cast<std::uint64_t>(rest > IntegerBit) |
           (static_cast<std::uint64_t>(rest == IntegerBit) & kept);
}

// m plus the increment, a carry out of the 64 bits giving 1.000...0 one place up.
inline void Round(std::uint64_t& m, std::int32_t& exponent, std::uint64_t rest) {
    m += RoundingIncrement(m, rest) & 1;
    if (m == 0) [[unlikely]] {
        m = IntegerBit;
        ++exponent;
    }
}

// m × 2^exponent with bit 63 of m set; m = 0 is +0.
struct Wide {
    std::uint64_t m = 0;
    std::int32_t exponent = 0;
    bool negative = false;
};

inline Wide RoundedProduct(const UnpackedReal48& a, const UnpackedReal48& b) {
    // 40 × 40 bits give 79 or 80; the top 64 are kept.
    const x87::wide::Words exact = x87::wide::Multiply(a.significand, b.significand);
    const auto shift = static_cast<int>(15 + (exact.high >> 15));
    Wide product{(exact.high << (64 - shift)) | (exact.low >> shift),
                 a.exponent + b.exponent + shift, a.negative != b.negative};
    Round(product.m, product.exponent, exact.low << (64 - shift));
    return product;
}

// x + y rounded once to 64 bits. The smaller operand's bits beyond the 128 are jammed into the
// lowest bit, which keeps the rounding exact: they cannot make a tie, nor hide one.
inline Wide RoundedSum(Wide x, Wide y) {
    // Field by field, which compiles to conditional moves rather than a branch.
    const bool swapped = x.exponent < y.exponent || (x.exponent == y.exponent && x.m < y.m);
    const Wide larger{swapped ? y.m : x.m, swapped ? y.exponent : x.exponent,
                      swapped ? y.negative : x.negative};
    y = {swapped ? x.m : y.m, swapped ? x.exponent : y.exponent, swapped ? x.negative : y.negative};
    x = larger;
    const auto d = static_cast<std::uint32_t>(x.exponent - y.exponent);
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    if (d == 0) {
        high = y.m;
    } else if (d < 64) {
        high = y.m >> d;
        low = y.m << (64 - d);
    } else if (d == 64) {
        low = y.m;
    } else if (d < 128) {
        low = (y.m >> (d - 64)) | ((y.m << (128 - d)) != 0 ? 1 : 0);
    } else {
        low = 1;
    }
    Wide sum{0, x.exponent, x.negative};
    if (x.negative == y.negative) {
        sum.m = x.m + high;
        if (sum.m < x.m) { // carried: one place to the right
            low = (sum.m << 63) | (low >> 1) | (low & 1);
            sum.m = IntegerBit | (sum.m >> 1);
            ++sum.exponent;
        }
    } else {
        sum.m = x.m - high - (low != 0 ? 1 : 0);
        low = 0 - low;
        if (sum.m == 0 && low == 0) {
            return {}; // an exact cancellation is +0
        }
        const int lead = sum.m != 0 ? std::countl_zero(sum.m) : 64 + std::countl_zero(low);
        if (lead >= 64) {
            sum.m = low << (lead - 64);
            low = 0;
        } else if (lead > 0) {
            sum.m = (sum.m << lead) | (low >> (64 - lead));
            low <<= lead;
        }
        sum.exponent -= lead;
    }
    Round(sum.m, sum.exponent, low);
    return sum;
}

} // namespace multiply_add

// False, with sum untouched, where the narrowing overflows.
inline bool TryMultiplyAdd(UnpackedReal48& sum, const UnpackedReal48& a, const UnpackedReal48& b) {
    using namespace multiply_add;
    if (a.significand == 0 || b.significand == 0) {
        return true; // sum + ±0 is sum, and sum is already six bytes
    }
    Wide wide = RoundedProduct(a, b);
    if (sum.significand != 0) {
        wide = RoundedSum({sum.significand << 24, sum.exponent - 24, sum.negative}, wide);
    }
    if (wide.m == 0) {
        sum = {};
        return true;
    }
    const RoundedSignificand rounded = RoundSignificandTo40Bits(wide.m);
    const int exponent = wide.exponent + 24 + (rounded.carried ? 1 : 0);
    const Real48Range range = ClassifyReal48Exponent(exponent + UnpackedExponentOffset);
    if (range == Real48Range::Overflow) {
        return false;
    }
    sum = range == Real48Range::Underflow ? UnpackedReal48{}
                                          : UnpackedReal48{rounded.bits, exponent, wide.negative};
    return true;
}

} // namespace invermat
