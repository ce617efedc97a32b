// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/big_natural.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace invermat {

// Unsigned whole-number arithmetic of any size on a vector of 32-bit limbs, the least significant
// first. Zero is the empty vector and the top limb of any other number is not zero; Compare and
// BitLength rely on this, so operations that can leave zero limbs on top finish with Trim. Decimal
// conversion runs on the in-place operations with a one-limb operand. Long division gives quotient
// and remainder, and RatioToDouble scales its operands before calling it so that the quotient fits
// 64 bits.
BigNatural::BigNatural(std::uint64_t value) {
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= 32;
    }
}

// Expects only the characters 0 to 9 and does not check them; an empty text gives zero.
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
        // The last group may be shorter, so the scale follows its length: 12345678901 is read as
        // 123456789, then times 100 plus 1.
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
    // Full limbs below the top one count 32 bits each: 2^32 has the limbs 0 and 1, so 32 + 1 = 33.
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
    // A factor of zero leaves only zero limbs, which must go.
    Trim();
}

void BigNatural::AddSmall(std::uint32_t term) {
    std::uint64_t carry = term;
    // Stops as soon as the carry is used up. A new limb is added only for a carry that is not
    // zero, so adding 0 to zero keeps the vector empty.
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
    // For an exponent of 30 this multiplies twice by 5^13, and the remaining 5^4 = 625 goes in as
    // one factor below.
    for (; exponent >= 13; exponent -= 13) {
        MultiplyBySmall(FiveToThe13);
    }
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) {
        rest *= 5;
    }
    MultiplyBySmall(rest);
}

void BigNatural::ShiftLeft(int bits) {
    if (limbs_.empty() || bits == 0) {
        return;
    }
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    // With part 0 the shift by 32 - part would be by the full width of a limb, which is undefined.
    // A shift of 35 splits into one whole limb and 3 bits.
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
    // Runs upwards so that the next limb is read before it is itself shifted; the lowest bit of
    // the number is lost.
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << 31 : 0;
        limbs_[i] = (limbs_[i] >> 1) | high;
    }
    Trim();
}

void BigNatural::Add(const BigNatural& other) {
    // The padding zeros need no Trim: the other number's top limb, which is not zero, is added to
    // the last of them, and a sum that wraps pushes its carry as a new limb.
    if (limbs_.size() < other.limbs_.size()) {
        limbs_.resize(other.limbs_.size(), 0);
    }
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        carry += limbs_[i];
        if (i < other.limbs_.size()) {
            carry += other.limbs_[i];
        } else if (carry <= 0xFFFFFFFFu) {
            limbs_[i] = static_cast<std::uint32_t>(carry);
            return;
        }
        limbs_[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    if (carry != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
}

// The other number must not be larger than this one, since a borrow out of the top limb would be
// dropped.
void BigNatural::Subtract(const BigNatural& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::int64_t difference = std::int64_t{limbs_[i]} - borrow;
        if (i < other.limbs_.size()) {
            difference -= other.limbs_[i];
        }
        borrow = difference < 0 ? 1 : 0;
        // A negative difference gets 2^32 back: 0 - 1 stores 0xFFFFFFFF and borrows 1 from the
        // next limb.
        limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim();
}

std::uint32_t BigNatural::DivideBySmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
        // The remainder is below the divisor, so each partial quotient fits one limb. The divisor
        // must not be zero.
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
        for (int k = 0; k < 9; ++k) {
            reversed += static_cast<char>('0' + group % 10);
            group /= 10;
        }
    }
    // Each group writes nine digits, zeros included, so the top group may leave padding:
    // 1000000005 gives the groups 5 and 1, and eight zeros are removed here.
    while (reversed.size() > 1 && reversed.back() == '0') {
        reversed.pop_back();
    }
    return {reversed.rbegin(), reversed.rend()};
}

// Returns -1, 0 or 1. Lengths can decide first only because neither number has zero limbs on top.
int Compare(const BigNatural& a, const BigNatural& b) {
    if (a.limbs_.size() != b.limbs_.size()) {
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    }
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) {
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
    }
    return 0;
}

BigNatural Product(const BigNatural& a, const BigNatural& b) {
    BigNatural product;
    if (a.IsZero() || b.IsZero()) {
        return product;
    }
    product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        const std::uint64_t factor = a.limbs_[i];
        for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
            // The largest sum, (2^32 - 1)^2 + 2 * (2^32 - 1), is exactly 2^64 - 1, so the carry
            // holds it.
            carry += factor * b.limbs_[j] + product.limbs_[i + j];
            product.limbs_[i + j] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        // Earlier rows reached only the limb below this one, so the assignment overwrites nothing
        // but the initial zero.
        product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    product.Trim();
    return product;
}

// Knuth's algorithm D (The Art of Computer Programming, 4.3.1), as Hacker's Delight writes it:
// one 32-bit quotient digit per step, estimated from the top two digits and corrected.
BigQuotient DivideWithRemainder(const BigNatural& numerator, const BigNatural& denominator) {
    BigQuotient result;
    // The denominator must not be zero. After this return the numerator has at least as many limbs
    // as the denominator, so m - n below cannot wrap.
    if (Compare(numerator, denominator) < 0) {
        result.remainder = numerator;
        return result;
    }
    // One-limb divisors must leave here, because the estimate below reads a second divisor digit,
    // vn[n - 2].
    if (denominator.limbs_.size() == 1) {
        result.quotient = numerator;
        result.remainder = BigNatural(result.quotient.DivideBySmall(denominator.limbs_[0]));
        return result;
    }
    const std::vector<std::uint32_t>& u = numerator.limbs_;
    const std::vector<std::uint32_t>& v = denominator.limbs_;
    const std::size_t m = u.size();
    const std::size_t n = v.size();
    // Normalised: the divisor's top bit set.
    const int s = std::countl_zero(v.back());
    const auto shifted = [s](std::uint32_t high, std::uint32_t low) {
        // Scaling both operands by 2^s leaves the quotient unchanged and multiplies the remainder
        // by 2^s, which is undone at the end. With s = 0 the right shift would be by 32, which is
        // undefined.
        return s == 0 ? high : (high << s) | (low >> (32 - s));
    };
    std::vector<std::uint32_t> vn(n);
    for (std::size_t i = n - 1; i > 0; --i) {
        vn[i] = shifted(v[i], v[i - 1]);
    }
    vn[0] = v[0] << s;
    std::vector<std::uint32_t> un(m + 1);
    un[m] = s == 0 ? 0 : u[m - 1] >> (32 - s);
    for (std::size_t i = m - 1; i > 0; --i) {
        un[i] = shifted(u[i], u[i - 1]);
    }
    un[0] = u[0] << s;

    constexpr std::uint64_t Base = std::uint64_t{1} << 32;
    std::vector<std::uint32_t>& q = result.quotient.limbs_;
    q.assign(m - n + 1, 0);
    for (std::size_t j = m - n + 1; j-- > 0;) {
        const std::uint64_t top = (std::uint64_t{un[j + n]} << 32) | un[j + n - 1];
        std::uint64_t qhat = top / vn[n - 1];
        std::uint64_t rhat = top % vn[n - 1];
        // The second digit corrects an estimate that is too large, leaving it at most one too
        // high. Once rhat reaches 2^32 the test can no longer hold, and shifting rhat would
        // overflow.
        while (qhat >= Base || qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2])) {
            --qhat;
            rhat += vn[n - 1];
            if (rhat >= Base) {
                break;
            }
        }
        // un[j..j+n] -= qhat × vn
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t p = qhat * vn[i];
            const std::int64_t t = static_cast<std::int64_t>(un[i + j]) - borrow -
                                   static_cast<std::int64_t>(p & 0xFFFFFFFFu);
            un[i + j] = static_cast<std::uint32_t>(t);
            // The borrow joins the high half of the product with the borrow of the low half; t >>
            // 32 is negative when t is, so subtracting it raises the borrow.
            borrow = static_cast<std::int64_t>(p >> 32) - (t >> 32);
        }
        const std::int64_t t = static_cast<std::int64_t>(un[j + n]) - borrow;
        un[j + n] = static_cast<std::uint32_t>(t);
        q[j] = static_cast<std::uint32_t>(qhat);
        if (t < 0) {
            // Subtracted once too often: add the divisor back.
            --q[j];
            std::uint64_t carry = 0;
            for (std::size_t i = 0; i < n; ++i) {
                carry += std::uint64_t{un[i + j]} + vn[i];
                un[i + j] = static_cast<std::uint32_t>(carry);
                carry >>= 32;
            }
            // The carry out of the top cancels the borrow left by the subtraction, so the wrap
            // here is intended.
            un[j + n] = static_cast<std::uint32_t>(un[j + n] + carry);
        }
    }
    result.quotient.Trim();
    std::vector<std::uint32_t>& r = result.remainder.limbs_;
    r.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // For the last i this reads un[n], which exists because un has m + 1 digits and m is at
        // least n.
        r[i] = s == 0 ? un[i] : (un[i] >> s) | (un[i + 1] << (32 - s));
    }
    result.remainder.Trim();
    return result;
}

double RatioToDouble(const BigNatural& numerator, const BigNatural& denominator) {
    if (numerator.IsZero()) {
        return 0.0;
    }
    // A quotient of 63 or 64 bits, of which the double keeps the first 53.
    const int shift = denominator.BitLength() - numerator.BitLength() + 63;
    BigNatural top = numerator;
    BigNatural bottom = denominator;
    // Only one side is ever shifted left, so no bits of either operand are lost. For 1/3 the shift
    // is 2 - 1 + 63 = 64, the quotient is 2^64 / 3 rounded down, and ldexp takes the 2^64 out
    // again.
    if (shift > 0) {
        top.ShiftLeft(shift);
    } else {
        bottom.ShiftLeft(-shift);
    }
    const BigQuotient quotient = DivideWithRemainder(top, bottom);
    return std::ldexp(static_cast<double>(quotient.quotient.Low64()), -shift);
}

void BigNatural::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) {
        limbs_.pop_back();
    }
}

SmallQuotient DivideToSmallQuotient(BigNatural numerator, const BigNatural& denominator) {
    // Schoolbook binary division, one quotient bit per step from bit 63 down.
    SmallQuotient result;
    // The quotient must fit 64 bits, that is, the numerator must be below the denominator times
    // 2^64.
    BigNatural shifted = denominator;
    shifted.ShiftLeft(63);
    for (int bit = 63; bit >= 0; --bit) {
        // After each step the numerator is below the shifted denominator, so one subtraction per
        // bit is enough. For 7 by 2 only bits 1 and 0 subtract, 4 and then 2, giving quotient 3
        // and remainder 1.
        if (Compare(shifted, numerator) <= 0) {
            numerator.Subtract(shifted);
            result.quotient |= std::uint64_t{1} << bit;
        }
        // Exact while further bits remain, as it only takes back the zeros shifted in above.
        shifted.ShiftRightOne();
    }
    result.remainder = std::move(numerator);
    return result;
}

} // namespace invermat
