// SPDX-License-Identifier: GPL-3.0-or-later
// The integer form of one product term against the same term in extended arithmetic, on
// every target; on the x87 unit that is the hardware itself.
#include "matrix/real48.h"
#include "matrix/real48_multiply_add.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace invermat {
namespace {

std::optional<Real48> ExtendedTerm(Real48 sum, Real48 a, Real48 b) {
    Real48 result = sum;
    try {
        ExtendedToReal48(Real48ToExtended(sum) + Real48ToExtended(a) * Real48ToExtended(b), result);
    } catch (const EOverflow&) {
        return std::nullopt;
    }
    return result;
}

std::optional<Real48> IntegerTerm(Real48 sum, Real48 a, Real48 b) {
    UnpackedReal48 s = Unpack(sum);
    if (!TryMultiplyAdd(s, Unpack(a), Unpack(b))) {
        return std::nullopt;
    }
    return Pack(s);
}

class Operands {
public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    // Random fractions with their low bits often all ones or all zeros (carries, ties), and
    // exponents mostly near 1 but also at both ends of the range.
    Real48 Next() {
        Real48 r;
        for (auto& b : r.bytes) {
            b = static_cast<std::uint8_t>(random_());
        }
        switch (random_() % 4) {
        case 0:
            r.bytes[1] = r.bytes[2] = 0;
            break;
        case 1:
            r.bytes[1] = r.bytes[2] = 0xFF;
            break;
        default:
            break;
        }
        const int e = random_() % 5 == 0 ? static_cast<int>(random_() % 256)
                                         : 129 + static_cast<int>(random_() % 41) - 20;
        r.bytes[0] = static_cast<std::uint8_t>(e);
        return r;
    }

    std::uint64_t Draw() { return random_(); }

private:
    std::mt19937_64 random_;
};

TEST(MultiplyAddTerm, MatchesTheExtendedArithmetic) {
    Operands operands(17);
    for (int k = 0; k < 400000; ++k) {
        const Real48 a = operands.Next();
        const Real48 b = operands.Next();
        Real48 sum = operands.Next();
        // Often the sum nearly or exactly cancels the product, or is much smaller or larger.
        if (k % 3 == 0) {
            if (const auto product = ExtendedTerm(Real48Zero, a, b)) {
                sum = *product;
                sum.bytes[5] ^= 0x80;
                if (k % 2 == 0 && sum.bytes[0] != 0) {
                    sum.bytes[1] ^= static_cast<std::uint8_t>(1u << (operands.Draw() % 8));
                }
                if (k % 5 == 0 && sum.bytes[0] > 40) {
                    sum.bytes[0] = static_cast<std::uint8_t>(sum.bytes[0] - operands.Draw() % 40);
                }
            }
        }
        const auto expected = ExtendedTerm(sum, a, b);
        const auto actual = IntegerTerm(sum, a, b);
        ASSERT_EQ(actual.has_value(), expected.has_value()) << k;
        if (expected) {
            ASSERT_EQ(*actual, *expected) << k;
        }
    }
}

TEST(MultiplyAddTerm, ZeroOperandsLeaveTheSum) {
    const Real48 three{{0x82, 0, 0, 0, 0, 0x40}};
    EXPECT_EQ(IntegerTerm(three, Real48Zero, Real48One), three);
    EXPECT_EQ(IntegerTerm(Real48Zero, Real48One, Real48Zero), Real48Zero);
    EXPECT_EQ(IntegerTerm(Real48Zero, three, Real48One), three);
    Real48 minusThree = three;
    minusThree.bytes[5] |= 0x80;
    EXPECT_EQ(IntegerTerm(minusThree, three, Real48One), Real48Zero);
}

} // namespace
} // namespace invermat
