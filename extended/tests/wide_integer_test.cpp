// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/wide_integer.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>

namespace x87::wide {
namespace {

// Holds the double-width products and divisions to fixed tables and to random operands. The
// unsigned tables run through both the version the build selects and the portable one; division by
// reciprocal is compared with PortableDivide, and a compiler's 128-bit integer serves as reference
// where there is one. Random engines have fixed seeds, so a failing operand pair comes back on the
// next run. Every division keeps high below the divisor, as the quotient would otherwise not fit
// in 64 bits.
struct ProductCase {
    std::uint64_t a, b;
    Words product;
};

class WideProduct : public testing::TestWithParam<ProductCase> {};

TEST_P(WideProduct, NativeAndPortableGiveTheFullProduct) {
    const ProductCase& c = GetParam();
    EXPECT_EQ(Multiply(c.a, c.b), c.product);
    EXPECT_EQ(PortableMultiply(c.a, c.b), c.product);
}

constexpr std::uint64_t Max = ~0ULL;

// Max squared is 2^128 - 2^65 + 1, hence {Max - 1, 1}. In the first carry row the two middle
// products add 2^32 - 1 each, so their sum 0x1'FFFF'FFFE passes one on to the high word, which
// ends in 2 instead of 1.
INSTANTIATE_TEST_SUITE_P(
    Products, WideProduct,
    testing::Values(
        ProductCase{0, Max, {0, 0}}, ProductCase{1, Max, {0, Max}},
        ProductCase{Max, Max, {Max - 1, 1}}, ProductCase{1ULL << 63, 1ULL << 63, {1ULL << 62, 0}},
        // Carries out of both middle partial products.
        ProductCase{0xFFFF'FFFF'0000'0001,
                    0xFFFF'FFFF'0000'0001,
                    {0xFFFF'FFFE'0000'0002, 0xFFFF'FFFE'0000'0001}},
        ProductCase{0x0000'0001'FFFF'FFFF, 0xFFFF'FFFF'0000'0000, {0x1'FFFF'FFFD, 0x1'0000'0000}}));

struct DivisionCase {
    std::uint64_t high, low, divisor;
    QuotientRemainder result;
};

class WideDivision : public testing::TestWithParam<DivisionCase> {};

TEST_P(WideDivision, NativeAndPortableGiveQuotientAndRemainder) {
    const DivisionCase& c = GetParam();
    EXPECT_EQ(Divide(c.high, c.low, c.divisor), c.result);
    EXPECT_EQ(PortableDivide(c.high, c.low, c.divisor), c.result);
}

// The third row has the largest high word its divisor allows, and its quotient fills all 64 bits.
// The 33-bit divisor 0x1'0000'0001 is normalised by 31 places in the portable version, so the row
// also checks that the remainder is shifted back.
INSTANTIATE_TEST_SUITE_P(
    Divisions, WideDivision,
    testing::Values(
        DivisionCase{0, 7, 2, {3, 1}}, DivisionCase{0, Max, 1, {Max, 0}},
        DivisionCase{Max - 1, Max, Max, {Max, Max - 1}},
        DivisionCase{1ULL << 62, 0, 1ULL << 63, {1ULL << 63, 0}},
        // An unnormalised divisor whose top half underestimates each digit.
        DivisionCase{0x1234, 0x5678'9ABC'DEF0'1234, 0x1'0000'0001, {0x1234'5678'8888, 0x8877'89AC}},
        // Digit estimates that need their two corrections.
        DivisionCase{0x7FFF'FFFF'FFFF'FFFF, 0, 0x8000'0000'0000'0001, {0xFFFF'FFFF'FFFF'FFFC, 4}},
        DivisionCase{0x8000'0000'0000'0000,
                     0,
                     0x8000'0000'FFFF'FFFF,
                     {0xFFFF'FFFE'0000'0005, 0x7FFF'FFF9'0000'0005}}));

struct SignedProductCase {
    std::int64_t a, b;
    Words product;
};

constexpr std::int64_t Min = INT64_MIN;
constexpr std::int64_t MaxSigned = INT64_MAX;

// The rows cover each combination of signs, because the high word is corrected once per negative
// operand. For -3 * 5 the unsigned product has high word 4; taking away 5 for the negative operand
// wraps to Max, the sign extension of -15. Min * -1 gives 2^63, which fits two words though not
// one signed word.
constexpr SignedProductCase SignedProducts[] = {
    {0, -1, {0, 0}},
    {-1, 1, {Max, Max}},
    {-1, -1, {0, 1}},
    {-3, 5, {Max, Max - 14}},
    {Min, 1, {Max, 1ULL << 63}},
    {Min, -1, {0, 1ULL << 63}},
    {Min, Min, {1ULL << 62, 0}},
    {MaxSigned, Min, {0xC000'0000'0000'0000, 1ULL << 63}},
    {MaxSigned, MaxSigned, {0x3FFF'FFFF'FFFF'FFFF, 1}},
    // A significand of 2^53 moved up by 9, times one of 2^53 - 1 by 10, negative.
    {-(1LL << 62), MaxSigned - 1023, {0xE000'0000'0000'0100, 0}},
};

// The portable product, which compile-time evaluation takes, and the native one.
constexpr bool AllSignedProductsHold() {
    // A plain loop with a bool result, since the test macros cannot run in a constant expression.
    for (const SignedProductCase& c : SignedProducts) {
        if (SignedMultiply(c.a, c.b) != c.product) {
            return false;
        }
    }
    return true;
}
// A wrong portable product stops the build here, before a test can run.
static_assert(AllSignedProductsHold());

TEST(WideInteger, SignedProductIsTheTwosComplementOfTheFullProduct) {
    // The same rows at run time, where SignedMultiply takes the 128-bit integer if the build has
    // it.
    for (const SignedProductCase& c : SignedProducts) {
        EXPECT_EQ(SignedMultiply(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
#if defined(__SIZEOF_INT128__)
    std::mt19937_64 random(13);
    for (int i = 0; i < 100000; ++i) {
        // The shift of 0 to 63 places varies the operand's length; on a signed value it copies the
        // sign bit, so short negative operands occur too.
        const auto a = static_cast<std::int64_t>(random()) >> (random() % 64);
        const auto b = static_cast<std::int64_t>(random()) >> (random() % 64);
        __extension__ const auto product = static_cast<__int128>(a) * b;
        ASSERT_EQ(SignedMultiply(a, b), (Words{static_cast<std::uint64_t>(product >> 64),
                                               static_cast<std::uint64_t>(product)}))
            << a << " * " << b;
    }
#endif
}

TEST(WideInteger, DivisionByReciprocalMatchesDivision) {
    std::mt19937_64 random(12);
    // Each divisor has its top bit set, which Reciprocal requires.
    for (const std::uint64_t divisor :
         {0x8000'0000'0000'0000ULL, 0xC000'0000'0000'0000ULL, 0xFFFF'FFFF'FFFF'FFFFULL,
          0x8000'0000'0000'0001ULL, 0xA000'0000'0000'0000ULL}) {
        const std::uint64_t reciprocal = Reciprocal(divisor);
        // The largest high is divisor - 1, the limit for a quotient of one word. With high and low
        // both 0 the estimate starts at 1 and has to be corrected down to 0.
        for (const std::uint64_t high :
             {std::uint64_t{0}, std::uint64_t{1}, divisor - 1, divisor >> 1}) {
            for (const std::uint64_t low :
                 {std::uint64_t{0}, ~std::uint64_t{0}, divisor, divisor - 1}) {
                ASSERT_EQ(DivideByReciprocal(high, low, divisor, reciprocal),
                          PortableDivide(high, low, divisor))
                    << high << ":" << low << " / " << divisor;
            }
        }
    }
    for (int i = 0; i < 100000; ++i) {
        // Forcing the top bit normalises the divisor, and the remainder below then keeps high
        // under it.
        const std::uint64_t divisor = random() | (1ULL << 63);
        const std::uint64_t high = random() % divisor;
        const std::uint64_t low = random();
        ASSERT_EQ(DivideByReciprocal(high, low, divisor, Reciprocal(divisor)),
                  PortableDivide(high, low, divisor))
            << high << ":" << low << " / " << divisor;
    }
}

// The portable versions against the compiler's 128-bit integer, over random operands of
// every length.
#if defined(__SIZEOF_INT128__)
TEST(WideInteger, PortableVersionsMatchThe128BitInteger) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t a = random() >> (random() % 64);
        const std::uint64_t b = random() >> (random() % 64);
        const UInt128 product = static_cast<UInt128>(a) * b;
        ASSERT_EQ(PortableMultiply(a, b), (Words{static_cast<std::uint64_t>(product >> 64),
                                                 static_cast<std::uint64_t>(product)}));
        // b can be 0 after the shift; a divisor of 1 then makes high 0 and the division stays
        // defined.
        const std::uint64_t divisor = b == 0 ? 1 : b;
        const std::uint64_t high = a % divisor;
        const std::uint64_t low = random();
        const UInt128 dividend = (static_cast<UInt128>(high) << 64) | low;
        ASSERT_EQ(PortableDivide(high, low, divisor),
                  (QuotientRemainder{static_cast<std::uint64_t>(dividend / divisor),
                                     static_cast<std::uint64_t>(dividend % divisor)}))
            << high << ":" << low << " / " << divisor;
        // PortableDivide has just been checked against the 128-bit integer, so it can stand as the
        // reference for Divide.
        ASSERT_EQ(Divide(high, low, divisor), PortableDivide(high, low, divisor));
    }
}
#endif

} // namespace
} // namespace x87::wide
