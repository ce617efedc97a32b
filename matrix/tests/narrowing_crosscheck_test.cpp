// SPDX-License-Identifier: GPL-3.0-or-later
// The narrowing, in both of its forms, against an independent computation:
// the 64-bit significand and the binary exponent taken from the fields,
// rounded by integer division and remainder, over many random and adversarial
// values.
#include "matrix/real48.h"
#include "matrix/real48_double.h"
#include "matrix/real48_fast_narrowing.h"
#include "matrix/real48_rounding.h"
#include "matrix/tests/extended_printing.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <vector>

namespace invermat {
namespace {

using x87::Extended;

// The six bytes the rule asks for, or nothing on overflow.
std::optional<Real48> IndependentNarrowing(Extended value) {
    Real48 bytes;
    const int biased = value.SignAndExponent() & 0x7FFF;
    const std::uint64_t significand = value.Significand();
    if (biased == 0x7FFF) {
        return std::nullopt;
    }
    // Zeros and denormals lie far below the six-byte range.
    if (biased == 0) {
        return bytes;
    }
    // |value| = 0.significand × 2^exponent, the fraction in [0.5, 1).
    int exponent = biased - 16382;
    const std::uint64_t unit = std::uint64_t{1} << 24;
    std::uint64_t kept = significand / unit;
    if (significand % unit >= unit / 2) {
        kept += 1;
    }
    if (kept == std::uint64_t{1} << 40) {
        kept /= 2;
        exponent += 1;
    }
    // |value| rounded = kept * 2^(exponent - 40) = (kept / 2^39) * 2^(e - 129).
    const int e = exponent + 128;
    if (e <= 0) {
        return bytes;
    }
    if (e >= 256) {
        return std::nullopt;
    }
    bytes.bytes[0] = static_cast<std::uint8_t>(e);
    for (int byte = 1; byte <= 5; ++byte) {
        bytes.bytes[byte] = static_cast<std::uint8_t>(kept % 256);
        kept /= 256;
    }
    bytes.bytes[5] =
        static_cast<std::uint8_t>(bytes.bytes[5] % 128 + (value.SignAndExponent() >> 15) * 128);
    return bytes;
}

// Values where the rule bites: the dropped 24 bits at, just below and just
// above a tie, all ones (the carry), all zeros; binades at the ends of the
// range; plus plain random significands.
std::vector<Extended> AdversarialValues(std::size_t count) {
    std::mt19937_64 random(20240521);
    const std::uint64_t lowPatterns[] = {0x800000, 0x7FFFFF, 0x800001, 0xFFFFFF,
                                         0x000000, 0x000001, 0x400000, 0xC00000};
    const int edgeBinades[] = {-130, -129, -128, -127, 125, 126, 127, 128};
    std::vector<Extended> values;
    values.reserve(count);
    while (values.size() < count) {
        std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        switch (random() % 4) {
        case 0:
            significand = (significand & ~std::uint64_t{0xFFFFFF}) | lowPatterns[random() % 8];
            break;
        case 1: // 40 ones above the dropped bits: rounding up carries out
            significand = ~std::uint64_t{0} << 24 | lowPatterns[random() % 8];
            break;
        default:
            break;
        }
        const int binade =
            random() % 3 == 0 ? edgeBinades[random() % 8] : static_cast<int>(random() % 280) - 140;
        // The significand times 2^(binade - 63).
        const auto sign = static_cast<std::uint16_t>(random() % 2 == 0 ? 0 : 0x8000);
        values.push_back(
            Extended::FromBits(static_cast<std::uint16_t>(sign | (binade + 16383)), significand));
    }
    return values;
}

// Results of extended arithmetic on six-byte values, rounded twice as in the
// matrix loops.
std::vector<Extended> ArithmeticResults(std::size_t count) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> exponents(-40, 40);
    auto randomReal48 = [&] {
        Real48 r;
        for (auto& b : r.bytes) {
            b = static_cast<std::uint8_t>(random());
        }
        r.bytes[0] = static_cast<std::uint8_t>(129 + exponents(random));
        return Real48ToExtended(r);
    };
    std::vector<Extended> values;
    values.reserve(count);
    while (values.size() < count) {
        const Extended a = randomReal48();
        const Extended b = randomReal48();
        const Extended c = randomReal48();
        values.push_back(a * b + c);
        values.push_back(a + b);
        values.push_back(a / b);
    }
    return values;
}

std::string Describe(Extended value) {
    char text[64];
    std::snprintf(text, sizeof text, "%04X:%016llX", value.SignAndExponent(),
                  static_cast<unsigned long long>(value.Significand()));
    return text;
}

void ExpectAllForms(Extended value) {
    const std::optional<Real48> expected = IndependentNarrowing(value);

    const Real48 before{{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}};
    Real48 stepwise = before;
    Real48 fast = before;
    Extended rounded(42.0);
    if (!expected) {
        ASSERT_THROW(ExtendedToReal48(value, stepwise), EOverflow) << Describe(value);
        ASSERT_EQ(stepwise, before);
        ASSERT_THROW(NarrowToReal48(value, fast), EOverflow) << Describe(value);
        ASSERT_EQ(fast, before);
        ASSERT_FALSE(TryRoundToReal48(value, rounded)) << Describe(value);
        ASSERT_EQ(rounded, Extended(42.0));
        return;
    }
    ExtendedToReal48(value, stepwise);
    ASSERT_EQ(stepwise, *expected) << Describe(value);
    NarrowToReal48(value, fast);
    ASSERT_EQ(fast, *expected) << Describe(value);
    ASSERT_TRUE(TryRoundToReal48(value, rounded)) << Describe(value);
    ASSERT_EQ(rounded, Real48ToExtended(*expected)) << Describe(value);
    ASSERT_FALSE(rounded.SignAndExponent() == 0x8000 && rounded.Significand() == 0)
        << Describe(value);
}

TEST(NarrowingCrossCheck, AdversarialValues) {
    for (Extended value : AdversarialValues(400000)) {
        ExpectAllForms(value);
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(NarrowingCrossCheck, ResultsOfArithmetic) {
    for (Extended value : ArithmeticResults(300000)) {
        ExpectAllForms(value);
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(NarrowingCrossCheck, SpecialExtendedValues) {
    for (Extended value : {Extended(0.0), -Extended(0.0), Extended::FromBits(0x0000, 1),
                           Extended::FromBits(0x8001, std::uint64_t{1} << 63),
                           Extended::FromBits(0x7FFE, ~std::uint64_t{0}),
                           Extended::FromBits(0xFFFE, ~std::uint64_t{0})}) {
        ExpectAllForms(value);
    }
}

// Widening through a double against the layout assembled field by field.
TEST(WideningCrossCheck, MatchesTheFieldLayout) {
    std::mt19937_64 random(3);
    for (int e = 0; e <= 255; ++e) {
        for (int trial = 0; trial < 200; ++trial) {
            Real48 r;
            for (auto& b : r.bytes) {
                b = static_cast<std::uint8_t>(random());
            }
            r.bytes[0] = static_cast<std::uint8_t>(e);
            std::uint64_t fraction = 0;
            for (int byte = 5; byte >= 1; --byte) {
                fraction = fraction << 8 | r.bytes[byte];
            }
            const bool negative = (fraction >> 39) != 0;
            fraction &= (std::uint64_t{1} << 39) - 1;
            const Extended expected =
                e == 0 ? Extended(0.0)
                       : ComposeExtended({negative, e + Real48ExponentOffset,
                                          (std::uint64_t{1} << 63) | fraction << 24});
            ASSERT_EQ(SplitExtended(Real48ToExtended(r)), SplitExtended(expected)) << e;
            if (e != 0) {
                ASSERT_EQ(ExactDoubleToReal48(Real48ToDouble(r)), r) << e;
            }
        }
    }
}

} // namespace
} // namespace invermat
