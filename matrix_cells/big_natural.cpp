// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/big_natural.h"

#include <algorithm>
#include <bit>

namespace invermat {

// Does exact unsigned arithmetic on base-2^32 limbs, with zero held as the empty vector. Compare
// and BitLength judge size by the limb count, so the top limb must not be zero; operations that
// can shrink the number therefore end in Trim. Decimal text comes in as nine-digit chunks through
// MultiplyBySmall and AddSmall and goes out through repeated DivideBySmall. DivideToSmallQuotient
// combines ShiftLeft, Compare, Subtract and ShiftRightOne.
BigNatural::BigNatural(std::uint64_t value) {
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= 32;
    }
}

BigNatural BigNatural::FromDecimalDigits(std::string_view digits) {
    BigNatural number;
    // Nine digits at a time fit a limb.
    std::size_t start = 0;
    while (start < digits.size()) {
        const std::size_t count = std::min<std::size_t>(9, digits.size() - start);
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        for (std::size_t k = 0; k < count; ++k) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[start + k] - '0');
            scale *= 10;
        }
        // scale is 10^count, at most 10^9, so it fits 32 bits. "1234567890" gives chunk 123456789,
        // then scale 10 and chunk 0.
        number.MultiplyBySmall(scale);
        number.AddSmall(chunk);
        start += count;
    }
    return number;
}

int BigNatural::BitLength() const {
    if (limbs_.empty()) {
        return 0;
    }
    // Limbs below the top count 32 bits each, whatever they hold: 2^32 is {0, 1} and gives 32 + 1
    // = 33.
    return static_cast<int>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
}

std::uint64_t BigNatural::Low64() const {
    std::uint64_t low = limbs_.empty() ? 0 : limbs_[0];
    if (limbs_.size() > 1) {
        low |= std::uint64_t{limbs_[1]} << 32;
    }
    return low;
}

void BigNatural::MultiplyBySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
        // Cannot overflow: (2^32 - 1)^2 plus a carry below 2^32 stays under 2^64.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    // A factor of 0 clears every limb, and only Trim turns that back into the empty form of zero.
    Trim();
}

void BigNatural::AddSmall(std::uint32_t term) {
    std::uint64_t carry = term;
    // Runs past the top limb if the carry does. Adding 0 never enters the loop, so zero stays
    // empty.
    for (std::size_t i = 0; carry != 0; ++i) {
        if (i == limbs_.size()) {
            limbs_.push_back(0);
        }
        const std::uint64_t sum = std::uint64_t{limbs_[i]} + carry;
        limbs_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
}

void BigNatural::MultiplyByPowerOfFive(int exponent) {
    constexpr std::uint32_t FiveToThe13 = 1220703125; // the largest power of five in a limb
    for (; exponent >= 13; exponent -= 13) {
        MultiplyBySmall(FiveToThe13);
    }
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) {
        rest *= 5;
    }
    // rest is at most 5^12, so it fits a limb. An exponent of 30 multiplies by 5^13 twice, then by
    // 5^4 = 625.
    MultiplyBySmall(rest);
}

void BigNatural::ShiftLeft(int bits) {
    // Zero has to leave here, since the insertion below would give it zero limbs at the top.
    if (limbs_.empty() || bits == 0) {
        return;
    }
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    // For part 0 the loop would shift a 32-bit limb by 32, which is undefined. A shift by 40 moves
    // the bits by 8 here and adds one zero limb below.
    if (part != 0) {
        std::uint32_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint32_t next = limb >> (32 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0) {
            limbs_.push_back(carry);
        }
    }
    limbs_.insert(limbs_.begin(), whole, 0);
}

void BigNatural::ShiftRightOne() {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        // Going upward, the next limb is still unshifted when its lowest bit is taken as bit 31 of
        // this one.
        const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << 31 : 0;
        limbs_[i] = (limbs_[i] >> 1) | high;
    }
    Trim();
}

void BigNatural::Subtract(const BigNatural& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::int64_t difference = std::int64_t{limbs_[i]} - borrow;
        if (i < other.limbs_.size()) {
            difference -= other.limbs_[i];
        }
        borrow = difference < 0 ? 1 : 0;
        // A negative difference borrows 2^32 from the next limb: 0 - 1 becomes 4294967295 with
        // borrow 1. With other not larger, no borrow is left at the end.
        limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim();
}

std::uint32_t BigNatural::DivideBySmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    // Long division from the top limb down. The remainder stays below the divisor, so each partial
    // quotient fits a limb.
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
        const std::uint64_t current = (remainder << 32) | *limb;
        *limb = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
}

std::string BigNatural::DecimalDigits() const {
    if (limbs_.empty()) {
        return "0";
    }
    // Nine digits per division, least significant group first.
    BigNatural rest = *this;
    std::string reversed;
    while (!rest.IsZero()) {
        std::uint32_t group = rest.DivideBySmall(1000000000);
        // Every group yields nine digits, zeros included: 5000000007 splits into 7 and 5, and
        // without padding would read "57". The padding of the top group is removed after the loop.
        for (int k = 0; k < 9; ++k) {
            reversed += static_cast<char>('0' + group % 10);
            group /= 10;
        }
    }
    while (reversed.size() > 1 && reversed.back() == '0') {
        reversed.pop_back();
    }
    return {reversed.rbegin(), reversed.rend()};
}

int Compare(const BigNatural& a, const BigNatural& b) {
    if (a.limbs_.size() != b.limbs_.size()) {
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    }
    // With equal limb counts, the highest limb that differs decides.
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) {
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
    }
    return 0;
}

void BigNatural::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) {
        limbs_.pop_back();
    }
}

SmallQuotient DivideToSmallQuotient(BigNatural numerator, const BigNatural& denominator) {
    // Schoolbook binary division, one quotient bit per step from bit 63 down.
    SmallQuotient result;
    BigNatural shifted = denominator;
    // Starts at denominator × 2^63. Each halving below is exact, because the bits shifted out are
    // those zeros, until bit 0 has been tested against the denominator itself.
    shifted.ShiftLeft(63);
    for (int bit = 63; bit >= 0; --bit) {
        // For 7 / 2, bit 1 takes 4 and leaves 3, then bit 0 takes 2 and leaves 1: quotient 3,
        // remainder 1.
        if (Compare(shifted, numerator) <= 0) {
            numerator.Subtract(shifted);
            result.quotient |= std::uint64_t{1} << bit;
        }
        shifted.ShiftRightOne();
    }
    result.remainder = std::move(numerator);
    return result;
}

} // namespace invermat
