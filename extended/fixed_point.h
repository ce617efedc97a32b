// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exact sums in a binary fixed point of 128 bits, and the roundings of the extended format on
// them: to 64 significant bits, nearest with ties to even, and from there into a double. A fused
// routine that evaluates an expression of extended operations on doubles places its operands in
// one frame, adds them as integers and rounds each intermediate in place where the extended
// arithmetic rounds it. That gives the same bits as the operations one at a time, without the
// alignment, normalisation and special cases that every general operation pays for.
//
// A frame is built around the binade [2^e, 2^(e+1)) of one positive normal double, and its units
// are 2^(e-123): the binade's leading place is the frame's bit 123 (LeadingPlace). Its results,
// the values that are rounded or stored, lie in that binade, so that every rounding happens at
// the same place. It holds exactly, as terms, each below 2^126 units:
//   - doubles of the binade;
//   - products of two doubles rounded to 64 bits whose last place is no finer than the unit;
//   - thirds of differences of two doubles of the binade, their halves and their doubles;
//   - and, as results, sums and differences of two terms.
// Whatever it cannot hold (a result outside the binade, a term too fine or too large, an operand
// that is not a positive normal double where one is needed) it records instead: Held() is then
// false and the values are meaningless (never undefined behaviour), and the routine must take the
// general arithmetic.

#include "extended/hot_path.h"
#include "extended/software_rounding.h"
#include "extended/standard_library.h"
#include "extended/wide_integer.h"

#include <cstdint>

namespace x87::fixed {

// A double's fields: its fraction's bits, and the bias of its exponent field.
inline constexpr int FractionBits = 52;
inline constexpr std::int32_t DoubleBias = 1023;
inline constexpr std::uint64_t FieldMask = 0x7FF;
// The largest exponent field of a finite double; fields from 1 to it are normal.
inline constexpr std::uint32_t HighestNormalField = 0x7FE;
// A double's value is its significand, read as an integer from 2^52 to 2^53, times
// 2^(field - IntegerSignificandBias).
inline constexpr std::int32_t IntegerSignificandBias = DoubleBias + FractionBits;
// The bits of 64 significant bits that a double's 53 drop.
inline constexpr std::uint32_t DroppedBits = 64 - (FractionBits + 1);

// x to a multiple of lastPlace, a power of two of its low word, nearest with ties to even: the
// rounding of software::detail::RoundingIncrement, in place over two words.
X87_HOT constexpr wide::Words RoundedToPlace(wide::Words x, std::uint64_t lastPlace) noexcept {
    const std::uint64_t low =
        x.low + software::detail::RoundingIncrement(lastPlace, (x.low & lastPlace) != 0);
    return {x.high + (low < x.low), low & (0 - lastPlace)};
}

// significand × 2^exponent, the signed significand's magnitude from 2^52 to 2^53 (which a carry
// out of a rounding gives), or zero.
struct Binary64 {
    std::int64_t significand = 0;
    std::int32_t exponent = 0;
};

// A count of the frame's units, two's complement over two words.
struct Fixed {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

X87_HOT constexpr Fixed operator+(Fixed a, Fixed b) noexcept {
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low), low};
}

X87_HOT constexpr Fixed operator-(Fixed a, Fixed b) noexcept {
    return {a.high - b.high - (a.low < b.low), a.low - b.low};
}

class Frame {
public:
    // Around the binade of anchor, a positive normal double from 2^-961 on: there the third
    // that StoredThird stores is normal too.
    X87_HOT explicit Frame(double anchor) noexcept
        : field_(static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(anchor) >> FractionBits)),
          misses_(static_cast<std::uint32_t>(field_ - LowestField) >
                  HighestNormalField - LowestField) {}

    // A double of the binade, exactly: its integer bit lands at bit 123, the leading place.
    X87_HOT Fixed Place(double x) noexcept {
        const auto bits = std::bit_cast<std::uint64_t>(x);
        misses_ |=
            static_cast<std::uint64_t>(static_cast<std::int32_t>(bits >> FractionBits) != field_);
        return {((bits & FractionMask) | ImplicitBit) << (LeadingPlace - 64 - FractionBits), 0};
    }

    // A normal double as a factor of Product.
    X87_HOT Binary64 Factor(double x) noexcept {
        const auto bits = std::bit_cast<std::uint64_t>(x);
        const auto field = static_cast<std::int32_t>((bits >> FractionBits) & FieldMask);
        misses_ |= static_cast<std::uint32_t>(field - 1) >= HighestNormalField;
        const std::uint64_t sign = 0 - (bits >> 63);
        return {static_cast<std::int64_t>((((bits & FractionMask) | ImplicitBit) ^ sign) - sign),
                field - IntegerSignificandBias};
    }

    // a × b rounded to 64 bits, as a term.
    X87_HOT Fixed Product(Binary64 a, Binary64 b) noexcept {
        // The significands moved up by FactorShift places each, so that their signed product has
        // 123 or 124 bits, or is 2^124; rounded in place to its top 64 (RoundedToPlace), which
        // two's complement allows (the rounding is odd, and the place comes from the magnitude,
        // or from one below it, which moves the place only for a power of two, exact at either),
        // then shifted down into the frame. A zero factor gives a zero, whatever the exponents.
        constexpr std::int64_t Scale = std::int64_t{1} << FactorShift;
        const wide::Words exact =
            wide::SignedMultiply(a.significand * Scale, b.significand * Scale);
        const std::uint64_t magnitudeHigh =
            exact.high ^ static_cast<std::uint64_t>(static_cast<std::int64_t>(exact.high) >> 63);
        const std::uint64_t lastPlace = Select(((magnitudeHigh >> 59) & 1) != 0,
                                               std::uint64_t{1} << 60, std::uint64_t{1} << 59);
        const auto [high, low] = RoundedToPlace(exact, lastPlace);
        // The rounded product is high:low × 2^(exponents - ProductShift), its last place at bit
        // 59 or 60: shifted down by more than 59 it would lose bits, and shifted up it would pass
        // the top.
        const auto down =
            static_cast<std::uint32_t>(Unit() + ProductShift - a.exponent - b.exponent);
        misses_ |= static_cast<std::uint64_t>((down > 59) & (exact.high != 0));
        const std::uint32_t s = down & 63;
        return {static_cast<std::uint64_t>(static_cast<std::int64_t>(high) >> s),
                (low >> s) | ((high << 1) << (63 - s))};
    }

    // A result to 64 significant bits, nearest with ties to even: the extended rounding, in
    // place (RoundedToPlace). The last kept place is bit 60.
    X87_HOT Fixed Rounded(Fixed x) noexcept {
        CheckResult(x);
        const wide::Words rounded = RoundedToPlace({x.high, x.low}, LastPlace);
        return {rounded.high, rounded.low};
    }

    // A result as Rounded gives it, into the nearest double.
    X87_HOT double Stored(Fixed x) noexcept {
        CheckResult(x);
        return Pack((x.high << (64 - LastPlaceBit)) | (x.low >> LastPlaceBit));
    }

    // Stored(Rounded(x)), in one step.
    X87_HOT double StoredRounded(Fixed x) noexcept {
        CheckResult(x);
        const std::uint64_t top = (x.high << (64 - LastPlaceBit)) | (x.low >> LastPlaceBit);
        const std::uint64_t rounded =
            top + software::detail::RoundsUp(top, x.low << (64 - LastPlaceBit));
        // A carry leaves the binade.
        misses_ |= static_cast<std::uint64_t>(rounded < top);
        return Pack(rounded);
    }

    // (b - a) / 3 for doubles a and b of the binade, placed: the difference, exact in the
    // frame, rounded to 64 bits; its third rounded to 64 bits; then stored into a double. Given
    // both as a factor of Product and as a term, with its half and its double, all exact: the
    // term's last place is at least 2^10 units. A difference of about 2^-6 of the binade's
    // leading place or more, which the first steps of a refinement make, is left to the general
    // arithmetic.
    struct Third {
        Binary64 value;
        Fixed placed;
        Fixed half;
        Fixed twice;
    };

    X87_HOT Third StoredThird(Fixed difference) noexcept {
        // A difference of two doubles of the binade lies in the high word, below 2^59.
        misses_ |= difference.low;
        const std::uint64_t sign = 0 - (difference.high >> 63);
        const std::uint64_t magnitude = (difference.high ^ sign) - sign;
        // A zero stays zero.
        const int zeros = std::countl_zero(magnitude | 1);
        const std::uint64_t m = magnitude << zeros;
        // 2m = 3q + r: q = floor(2m/3) is the high word of m × (2^65 + 1)/3, and the low word
        // tells r, above 2^64/3 for r = 1 and above 2^65/3 for r = 2. The third has 64 bits as
        // 4m/3 = 2q + 2r/3 below m = 3 × 2^62, that is q < 2^63, and as 2m/3 = q + r/3 from
        // there; the rest, 2r/3 mod 1 or r/3, is never a half: 2/3 rounds up and 1/3 down.
        constexpr std::uint64_t ThirdOfTwoTo64 = 0x5555'5555'5555'5556u;
        constexpr std::uint64_t ThirdOfTwoTo65 = 0xAAAA'AAAA'AAAA'AAABu;
        const wide::Words product = wide::Multiply(m, ThirdOfTwoTo65);
        const std::uint64_t q = product.high;
        const auto four = static_cast<std::uint32_t>(~q >> 63);
        // By masks: a selection on a coin toss, which the compilers would make a branch.
        const std::uint64_t ifFour = 0 - static_cast<std::uint64_t>(four);
        const std::uint64_t third =
            q + (q & ifFour) +
            (product.low >= ThirdOfTwoTo65 - (ifFour & (ThirdOfTwoTo65 - ThirdOfTwoTo64)));
        // To a double's 53 bits; may carry to 2^53, which Product and the placing take as it is.
        const std::uint64_t rounded = software::detail::RoundShiftRight(third, DroppedBits);
        // The third is third × 2^(unit + 64 - zeros - 1 - four) (2m/3 or 4m/3 of the high word's
        // m × 2^-zeros), rounded × 2^(unit + ThirdPlace - zeros - four): placed from bit 10 (a
        // zero, or a difference of one of the high word's units) up.
        const auto shift = static_cast<std::uint32_t>(ThirdPlace - zeros) - four;
        misses_ |= shift >> 6;
        const std::uint32_t s = shift & 63;
        // Signed in its word: the significand has room for the sign, and the shifts carry it.
        const auto value = static_cast<std::int64_t>((rounded ^ sign) - sign);
        const Fixed placed{static_cast<std::uint64_t>((value >> 1) >> (63 - s)),
                           static_cast<std::uint64_t>(value) << s};
        return {{value, Unit() + static_cast<std::int32_t>(shift)},
                placed,
                {static_cast<std::uint64_t>(static_cast<std::int64_t>(placed.high) >> 1),
                 (placed.low >> 1) | (placed.high << 63)},
                {(placed.high << 1) | (placed.low >> 63), placed.low << 1}};
    }

    bool Held() const noexcept {
        return (misses_ | (resultBits_ >> 60) | (~commonBits_ & ResultBit)) == 0;
    }

private:
    static constexpr std::uint64_t FractionMask = (std::uint64_t{1} << FractionBits) - 1;
    static constexpr std::uint64_t ImplicitBit = std::uint64_t{1} << FractionBits;
    // The binade's leading place, in units: bit 59 of the high word, below room for a sum of two
    // terms under 2^126 and its sign.
    static constexpr std::int32_t LeadingPlace = 123;
    // A result's 64 bits end at bit 60 of the low word, and begin at bit 59 of the high word.
    static constexpr int LastPlaceBit = LeadingPlace - 63;
    static constexpr std::uint64_t LastPlace = std::uint64_t{1} << LastPlaceBit;
    static constexpr std::uint64_t ResultBit = std::uint64_t{1} << (LeadingPlace - 64);
    // Product's factors are moved up by 9 places each, and their product keeps the 18 of both.
    static constexpr int FactorShift = 9;
    static constexpr std::int32_t ProductShift = 2 * FactorShift;
    // Where StoredThird places its third, less the difference's leading zeros: one place lower
    // for the 2m/3 that takes the high word's m × 2^64 one bit up, and the bits that a double's
    // significand drops.
    static constexpr std::int32_t ThirdPlace = 64 - 1 + DroppedBits;
    // A third's place lies at least 10 units up: 2^(field - 1146 + 10) × 2^52 is normal, 1146
    // the bias and the leading place.
    static constexpr std::int32_t LowestField = 62;

    // The unit's exponent: the binade's leading place lies LeadingPlace places above it.
    X87_HOT std::int32_t Unit() const noexcept { return field_ - DoubleBias - LeadingPlace; }

    X87_HOT void CheckResult(Fixed x) noexcept {
        // From 2^123 to 2^124 units: the high word's top bits are 0001. Gathered, and told at
        // the end: no result with a bit above 59, none without bit 59.
        resultBits_ |= x.high;
        commonBits_ &= x.high;
    }

    // The 64 bits of a result of the binade, to the nearest double; the rounded significand's
    // integer bit adds one to the field, and a carry out of the 53 bits a second.
    X87_HOT double Pack(std::uint64_t m) const noexcept {
        return std::bit_cast<double>((static_cast<std::uint64_t>(field_ - 1) << FractionBits) +
                                     software::detail::RoundShiftRight(m, DroppedBits));
    }

    std::int32_t field_;
    std::uint64_t misses_;
    std::uint64_t resultBits_ = 0;
    std::uint64_t commonBits_ = ResultBit;
};

} // namespace x87::fixed
