// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/differential/operand_source.h"

#include <algorithm>
#include <bit>

namespace x87::differential {

namespace {

constexpr std::int32_t Bias = 16383;
constexpr std::int32_t MaxExponent = 0x7FFF;
constexpr std::uint64_t IntegerBit = 1ULL << 63;

constexpr std::int32_t Clamped(std::int32_t exponent) {
    return std::clamp(exponent, 1, MaxExponent - 1);
}

} // namespace

std::uint64_t OperandSource::Significand() {
    const std::uint64_t random = Random();
    switch (Below(6)) {
    case 0:
        return IntegerBit | random;
    case 1: {
        // Few significant bits: exact products, sums that tie.
        const auto bits = static_cast<int>(1 + Below(64));
        return IntegerBit | (bits == 64 ? random : random << (64 - bits));
    }
    case 2: {
        // A run of ones somewhere, for carries through the whole word.
        const auto start = static_cast<int>(Below(64));
        const auto length = static_cast<int>(1 + Below(64 - start));
        const std::uint64_t run = length == 64 ? ~0ULL : ((1ULL << length) - 1) << start;
        return IntegerBit | run;
    }
    case 3: {
        // Next to the ends of the binade.
        const std::uint64_t small = random >> (56 + Below(8));
        return Below(2) ? IntegerBit + small : ~small;
    }
    case 4: {
        // The last bits on the tie of a narrowing to double or to an integer.
        static constexpr std::uint64_t tails[] = {0x400, 0x3FF, 0x401, 0x7FF, 0x000, 0x001};
        const auto place = static_cast<int>(Below(64));
        const std::uint64_t tail = tails[Below(std::size(tails))];
        const std::uint64_t low = place < 11 ? tail << place : tail;
        return IntegerBit | (random & ~0x7FFULL) | low;
    }
    default:
        // Sparse bits.
        return IntegerBit | (random & Random() & Random());
    }
}

std::int32_t OperandSource::Exponent() {
    const auto offset = [this](std::int32_t spread) {
        return static_cast<std::int32_t>(Below(2 * spread + 1)) - spread;
    };
    switch (Below(6)) {
    case 0:
        return static_cast<std::int32_t>(1 + Below(MaxExponent - 1));
    case 1:
        return Bias + offset(80);
    case 2:
        return Clamped(1 + static_cast<std::int32_t>(Below(140)));
    case 3:
        return Clamped(MaxExponent - 1 - static_cast<std::int32_t>(Below(140)));
    case 4: {
        // Double's largest and smallest normal numbers and its smallest subnormal.
        static constexpr std::int32_t edges[] = {Bias + 1023, Bias - 1022, Bias - 1074};
        return edges[Below(3)] + offset(70);
    }
    default:
        // Where a value meets the integers: halves up to 2^64.
        return Bias - 3 + static_cast<std::int32_t>(Below(70));
    }
}

Bits OperandSource::Extended() {
    const std::uint64_t choice = Below(100);
    if (choice < 78) {
        return Normal();
    }
    const std::uint64_t random = Random();
    if (choice < 83) {
        return {WithSign(0), 0};
    }
    if (choice < 88) {
        const std::uint64_t denormal = (Significand() & ~IntegerBit) >> Below(64);
        return {WithSign(0), denormal == 0 ? 1 : denormal};
    }
    if (choice < 90) {
        return {WithSign(0), Significand()}; // pseudo-denormal
    }
    if (choice < 93) {
        return {WithSign(MaxExponent), IntegerBit}; // infinity
    }
    if (choice < 97) {
        // Quiet or signalling NaN with a payload of any length.
        const std::uint64_t payload = (random >> Below(64)) | (random & 1 ? 0 : 1);
        return {WithSign(MaxExponent), IntegerBit | (payload & ~IntegerBit)};
    }
    // Rejected by the 387 and later: unnormals, pseudo-infinities, pseudo-NaNs.
    const std::int32_t exponent = Below(2) ? MaxExponent : Exponent();
    return {WithSign(exponent), Significand() & ~IntegerBit & (Below(4) ? ~0ULL : 0)};
}

std::pair<Bits, Bits> OperandSource::Pair() {
    Bits a = Normal();
    Bits b;
    const std::int32_t exponentA = a.signAndExponent & MaxExponent;
    switch (Below(8)) {
    case 0:
    case 1:
        a = Extended();
        b = Extended();
        break;
    case 2: {
        // Near-equal: cancellation down to the last bits.
        const std::int32_t exponent = Clamped(exponentA + static_cast<std::int32_t>(Below(5)) - 2);
        const std::uint64_t delta = Random() >> Below(64);
        const std::uint64_t significand = Below(2) ? a.significand + delta : a.significand - delta;
        b = {WithSign(exponent), significand | IntegerBit};
        break;
    }
    case 3: {
        // The smaller operand's bits around the rounding position of the larger.
        const std::int32_t exponent = Clamped(exponentA - 60 - static_cast<std::int32_t>(Below(8)));
        b = {WithSign(exponent), Significand()};
        break;
    }
    case 4: {
        // Any alignment, past the whole significand.
        const std::int32_t exponent = Clamped(exponentA - static_cast<std::int32_t>(Below(140)));
        b = {WithSign(exponent), Significand()};
        break;
    }
    case 5:
        // The same magnitude: exact cancellation, equality.
        b = {WithSign(exponentA), a.significand};
        break;
    case 6: {
        // A product that fits the significand, or nearly: exact quotients and products next to
        // a tie.
        const auto bitsB = static_cast<int>(1 + Below(63));
        const std::uint64_t shortB = (Random() >> (64 - bitsB)) | (1ULL << (bitsB - 1));
        const std::uint64_t shortC = (Random() >> bitsB) | (1ULL << (63 - bitsB));
        const std::uint64_t product = shortB * shortC;
        const std::uint64_t nudge = Below(3);
        const std::uint64_t significand = (product << std::countl_zero(product)) + nudge - 1;
        b = {WithSign(Exponent()), shortB << (64 - bitsB)};
        a = {WithSign(Exponent()), significand | IntegerBit};
        break;
    }
    default: {
        // Both exponents at the same end of the range: overflow and underflow.
        const bool top = Below(2) != 0;
        const auto end = [&] {
            const auto inward = static_cast<std::int32_t>(Below(100));
            return top ? Clamped(MaxExponent - 1 - inward) : Clamped(1 + inward);
        };
        const std::int32_t product = Below(2) ? Bias + Bias / 2 : Bias / 2;
        a = {WithSign(Below(3) ? end() : product + static_cast<std::int32_t>(Below(40))),
             Significand()};
        b = {WithSign(Below(2) ? end() : Bias / 2 + static_cast<std::int32_t>(Below(40))),
             Significand()};
        break;
    }
    }
    if (Below(2)) {
        std::swap(a, b);
    }
    return {a, b};
}

double OperandSource::Double() {
    const std::uint64_t random = Random();
    const std::uint64_t sign = random & (1ULL << 63);
    switch (Below(5)) {
    case 0:
        return std::bit_cast<double>(random);
    case 1: {
        // Exponents all over, fractions with patterns.
        const std::uint64_t exponent = 1 + Below(2046);
        return std::bit_cast<double>(sign | exponent << 52 |
                                     ((Significand() >> 11) & ((1ULL << 52) - 1)));
    }
    case 2:
        // Subnormals of any length.
        return std::bit_cast<double>(sign | (((random << 1) >> 12) >> Below(52)));
    case 3: {
        static constexpr std::uint64_t specials[] = {0,
                                                     0x7FF0'0000'0000'0000,
                                                     0x7FF8'0000'0000'0000,
                                                     0x7FF0'0000'0000'0001,
                                                     0x7FF4'0000'0000'0000,
                                                     0x7FFF'FFFF'FFFF'FFFF,
                                                     0x0000'0000'0000'0001,
                                                     0x000F'FFFF'FFFF'FFFF,
                                                     0x0010'0000'0000'0000,
                                                     0x7FEF'FFFF'FFFF'FFFF};
        return std::bit_cast<double>(sign | specials[Below(std::size(specials))]);
    }
    default:
        return std::bit_cast<double>(sign | ((1023 + Below(128) - 64) << 52) |
                                     (random & ((1ULL << 52) - 1)));
    }
}

std::uint64_t OperandSource::Integer() {
    static constexpr std::uint64_t edges[] = {
        0, 1, ~0ULL, 1ULL << 63, (1ULL << 63) - 1, (1ULL << 63) + 1};
    if (Below(16) == 0) {
        return edges[Below(std::size(edges))];
    }
    const std::uint64_t value = Significand() >> Below(64);
    return Below(2) ? 0 - value : value;
}

} // namespace x87::differential
