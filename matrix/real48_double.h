// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/standard_library.h"
#include "matrix/real48.h"

#include <cstdint>

// Every six-byte real is exactly a double (40 significant bits, binary
// exponents -128 to 126), so a double can carry one between the bytes and
// the x87 registers. Its bits are assembled in integer registers, which
// avoids the store stalls of reading or writing an 80-bit value in memory.
namespace invermat {

inline constexpr int DoubleExponentBias = 1023;
inline constexpr int Real48ExponentBias = 129;

inline double Real48ToDouble(Real48 value) {
    const int exponent = value.bytes[0];
    if (exponent == 0) {
        return 0.0;
    }
    std::uint64_t fraction = value.bytes[5] & 0x7F;
    for (int byte = 4; byte >= 1; --byte) {
        fraction = (fraction << 8) | value.bytes[byte];
    }
    const std::uint64_t sign = value.bytes[5] >> 7;
    const auto biased =
        static_cast<std::uint64_t>(exponent - Real48ExponentBias + DoubleExponentBias);
    return std::bit_cast<double>((sign << 63) | (biased << 52) | (fraction << 13));
}

// The bytes of a double that holds a six-byte real exactly (zero, or 40
// significant bits within the range); other doubles are not allowed here.
inline Real48 ExactDoubleToReal48(double value) {
    Real48 packed;
    if (value == 0.0) {
        return packed;
    }
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t fraction = (bits >> 13) & ((std::uint64_t{1} << 39) - 1);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    packed.bytes[0] = static_cast<std::uint8_t>(biased - DoubleExponentBias + Real48ExponentBias);
    for (int byte = 1; byte <= 5; ++byte) {
        packed.bytes[byte] = static_cast<std::uint8_t>(fraction >> (8 * (byte - 1)));
    }
    packed.bytes[5] |= static_cast<std::uint8_t>((bits >> 63) << 7);
    return packed;
}

} // namespace invermat
