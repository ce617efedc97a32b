// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/extended.h"

#include <array>
#include <cstdint>
#include <exception>

namespace invermat {

// Six-byte real: byte 0 the exponent (bias 129, 0 means zero), bytes 1..5 the
// 39-bit fraction from least to most significant, sign in bit 7 of byte 5.
struct Real48 {
    std::array<std::uint8_t, 6> bytes{};

    friend bool operator==(const Real48&, const Real48&) = default;
};
static_assert(sizeof(Real48) == 6);

// Raised by a narrowing whose value lies beyond the six-byte range.
class EOverflow : public std::exception {
public:
    const char* what() const noexcept override { return "Débordement en virgule flottante"; }
};

// Exact.
x87::Extended Real48ToExtended(Real48 value);

// Rounds to 40 bits, ties away from zero; underflow gives zero. On overflow
// throws EOverflow and leaves destination as it was.
void ExtendedToReal48(x87::Extended value, Real48& destination);

inline constexpr Real48 Real48Zero{};
inline constexpr Real48 Real48One{{0x81, 0x00, 0x00, 0x00, 0x00, 0x00}};
// 1e-10 narrowed: 472236648287 / 2^72.
inline constexpr Real48 Tolerance{{0x5F, 0xBE, 0xCE, 0xFE, 0xE6, 0x5B}};

} // namespace invermat
