// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The x87 unit itself, behind the common interface. Every member is inline so that the
// wrapper costs nothing over bare long double.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>

namespace x87::hardware {

// Holds one long double and lets the processor compute on it: each operator unwraps its operands,
// applies the native operation and wraps the result again through FromNative. Rounding follows the
// calling thread's x87 control word, so SetUpThread must have run on that thread before results
// can be relied on. FromBits, SignAndExponent and Significand bypass arithmetic and copy the
// encoding's bytes through memory.
class Extended {
public:
    constexpr Extended() noexcept = default;
    constexpr Extended(double value) noexcept : value_(value) {}
    // The size limit keeps this exact: 64 bits fill the significand, so even 2^64 - 1 converts
    // without rounding.
    template <std::integral I>
    requires(sizeof(I) <= 8) constexpr explicit Extended(I value) noexcept
        : value_(static_cast<long double>(value)) {}
    Extended(long double) = delete;

    static Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand) noexcept {
        // The value takes 10 bytes, the significand first and then sign and exponent; the rest is
        // padding, zeroed here. FromBits(0x3FFF, 1 << 63) gives 1.0.
        unsigned char bytes[sizeof(long double)] = {};
        std::memcpy(bytes, &significand, 8);
        std::memcpy(bytes + 8, &signAndExponent, 2);
        Extended result;
        std::memcpy(&result.value_, bytes, sizeof bytes);
        return result;
    }

    std::uint16_t SignAndExponent() const noexcept {
        std::uint16_t field;
        std::memcpy(&field, reinterpret_cast<const unsigned char*>(&value_) + 8, 2);
        return field;
    }

    std::uint64_t Significand() const noexcept {
        std::uint64_t field;
        std::memcpy(&field, &value_, 8);
        return field;
    }

    // A second rounding, after the one to 64 bits: 1 + 2^-53 is held exactly here, but ties to
    // even and becomes 1.0.
    double ToDouble() const noexcept { return static_cast<double>(value_); }

    // Uses the current rounding mode, so under nearest 2.5 gives 2 and 3.5 gives 4.
    std::int64_t RoundToInt64() const noexcept { return std::llrint(value_); }

    friend Extended operator+(Extended a, Extended b) noexcept {
        return FromNative(a.value_ + b.value_);
    }
    friend Extended operator-(Extended a, Extended b) noexcept {
        return FromNative(a.value_ - b.value_);
    }
    friend Extended operator*(Extended a, Extended b) noexcept {
        return FromNative(a.value_ * b.value_);
    }
    friend Extended operator/(Extended a, Extended b) noexcept {
        return FromNative(a.value_ / b.value_);
    }
    // Flips the sign of zero too, which 0 - a would not do for +0.
    friend Extended operator-(Extended a) noexcept { return FromNative(-a.value_); }

    Extended& operator+=(Extended b) noexcept { return *this = *this + b; }
    Extended& operator-=(Extended b) noexcept { return *this = *this - b; }
    Extended& operator*=(Extended b) noexcept { return *this = *this * b; }
    Extended& operator/=(Extended b) noexcept { return *this = *this / b; }

    // With a NaN on either side only != is true, so !(a < b) does not imply a >= b.
    friend bool operator==(Extended a, Extended b) noexcept { return a.value_ == b.value_; }
    friend bool operator!=(Extended a, Extended b) noexcept { return a.value_ != b.value_; }
    friend bool operator<(Extended a, Extended b) noexcept { return a.value_ < b.value_; }
    friend bool operator<=(Extended a, Extended b) noexcept { return a.value_ <= b.value_; }
    friend bool operator>(Extended a, Extended b) noexcept { return a.value_ > b.value_; }
    friend bool operator>=(Extended a, Extended b) noexcept { return a.value_ >= b.value_; }

    friend Extended Sqrt(Extended x) noexcept { return FromNative(std::sqrt(x.value_)); }
    friend Extended Abs(Extended x) noexcept { return FromNative(std::fabs(x.value_)); }

private:
    // Assigns the field directly because construction from long double is deleted.
    static constexpr Extended FromNative(long double value) noexcept {
        Extended result;
        result.value_ = value;
        return result;
    }

    long double value_ = 0.0L;
};

} // namespace x87::hardware
