// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Operands for holding the software arithmetic to the x87 unit, in the manner of TestFloat:
// random bits mixed with the patterns where rounding goes wrong, namely short significands
// (exact products and ties), runs of ones (carries), near-equal pairs (cancellation), pairs
// aligned on the rounding position, the ends of the exponent range and of double's, denormals,
// and every special encoding. The same seed gives the same operands on every target.

#include <cstdint>
#include <random>
#include <utility>

namespace x87::differential {

struct Bits {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
};

class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    // One operand of any kind, most of them normal.
    Bits Extended();
    // Two operands, often related so that their sum, product or quotient meets a hard case.
    std::pair<Bits, Bits> Pair();
    double Double();
    std::uint64_t Integer();

private:
    std::uint64_t Random() { return random_(); }
    std::uint64_t Below(std::uint64_t bound) { return random_() % bound; }
    std::uint64_t Significand();
    std::int32_t Exponent();
    std::uint16_t WithSign(std::int32_t exponent) {
        return static_cast<std::uint16_t>((Random() & 0x8000) | exponent);
    }
    Bits Normal() { return {WithSign(Exponent()), Significand()}; }

    std::mt19937_64 random_;
};

} // namespace x87::differential
