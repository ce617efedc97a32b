// SPDX-License-Identifier: GPL-3.0-or-later
// Known results of the x87 unit, held by the software arithmetic everywhere and by the hardware
// wrapper where the unit exists.

#include "extended/software_extended.h"
#include "extended/standard_library.h"
#if X87_HARDWARE
#include "extended/hardware_extended.h"
#endif

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace x87 {
namespace {

// Bit patterns go through the templated interface of an 80-bit extended type, and the bits that
// come out are compared with tabulated ones. A Bits pair is the common currency: Make turns it
// into a value of the type under test, an operation runs, and ExpectBits takes the result apart
// again. The typed suite repeats each test for each listed implementation, so both answer to the
// same tables. The named constants serve as operands and as expected results, so changing one
// alters several tests at once. The closing static assertions check the software type alone, at
// compile time.
struct Bits {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
};

// This format stores the leading one explicitly, so a normal number has J set and is worth
// significand * 2^(exponent - 0x3FFF - 63). In the tables J | n is therefore a power of two plus n
// units in the last place.
constexpr std::uint64_t J = 1ULL << 63; // the integer bit
constexpr std::uint64_t Ones = ~0ULL;

constexpr Bits One{0x3FFF, J};
constexpr Bits Two{0x4000, J};
// The significand C000... is 1.5 and the exponent 0x4000 stands for 2^1, which gives 3.
constexpr Bits Three{0x4000, 0xC000'0000'0000'0000};
constexpr Bits PlusZero{0x0000, 0};
constexpr Bits MinusZero{0x8000, 0};
constexpr Bits Infinity{0x7FFF, J};
constexpr Bits MinusInfinity{0xFFFF, J};
constexpr Bits Largest{0x7FFE, Ones};
constexpr Bits SmallestNormal{0x0001, J};
constexpr Bits SmallestDenormal{0x0000, 1};
// The exponent field is zero although the integer bit is set. Field 0 has the same scale as field
// 1, so arithmetic gives this value back as {0x0001, J | 5}.
constexpr Bits PseudoDenormal{0x0000, J | 5};
// The negative quiet NaN without a payload, which the tables expect from invalid operations such
// as 0 / 0 or the root of a negative number.
constexpr Bits Indefinite{0xFFFF, 0xC000'0000'0000'0000};
constexpr Bits QuietNaN5{0x7FFF, 0xC000'0000'0000'0005};
constexpr Bits QuietNaN9{0xFFFF, 0xC000'0000'0000'0009};
// Bit 62 is clear, which makes the NaN signalling. Quieting sets that bit and keeps sign and
// payload, so the result is exactly QuietNaN9.
constexpr Bits SignallingNaN9{0xFFFF, 0x8000'0000'0000'0009};
// This and the two pseudo values below have a nonzero exponent field but no integer bit.
// Arithmetic treats such operands as invalid, even beside a NaN, and returns Indefinite.
constexpr Bits Unnormal{0x3FFF, 0x4000'0000'0000'0000};
constexpr Bits PseudoInfinity{0x7FFF, 0};
constexpr Bits PseudoNaN{0x7FFF, 0x4000'0000'0000'0001};

template <typename E> E Make(Bits x) {
    return E::FromBits(x.signAndExponent, x.significand);
}

// The same, from bits the compiler cannot see: Clang folds the negation and the absolute value
// of a constant unnormal into other bits than the x87 unit gives at run time.
template <typename E> E MakeAtRunTime(Bits x) {
    const volatile std::uint16_t signAndExponent = x.signAndExponent;
    const volatile std::uint64_t significand = x.significand;
    return E::FromBits(signAndExponent, significand);
}

// Comparing bits instead of values tells -0 from +0 and checks NaN payloads, which == cannot do
// because a NaN is unequal even to itself. Both halves use EXPECT, so a failure in one still
// reports the other.
template <typename E> void ExpectBits(E actual, Bits expected) {
    EXPECT_EQ(actual.SignAndExponent(), expected.signAndExponent);
    EXPECT_EQ(actual.Significand(), expected.significand);
}

struct BinaryCase {
    const char* what;
    char operation;
    Bits a, b, result;
};

// Exponents 64 apart put the smaller operand at half the last place of the larger. With 1 =
// {0x3FFF, J}, adding {0x3FBF, J} = 2^-64 is a tie: J is even and stays, while J | 1 is odd and
// goes up to J | 2. The same tie on Largest, whose significand is odd, carries out of the range
// and gives Infinity. In the product tie, (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64, and the final 2^-64
// is dropped because the kept significand is even.
constexpr BinaryCase BinaryCases[] = {
    {"tie to even, down", '+', One, {0x3FBF, J}, One},
    {"tie to even, up", '+', {0x3FFF, J | 1}, {0x3FBF, J}, {0x3FFF, J | 2}},
    {"just above the tie", '+', One, {0x3FBF, J | 1}, {0x3FFF, J | 1}},
    {"carry into the next binade", '+', {0x3FFF, Ones}, {0x3FBF, J}, Two},
    {"rounding overflows", '+', Largest, {0x7FBE, J}, Infinity},
    {"cancellation is exact", '-', One, {0x3FFE, Ones}, {0x3FBF, J}},
    {"equal operands give +0", '-', Three, Three, PlusZero},
    {"-0 plus -0", '+', MinusZero, MinusZero, MinusZero},
    {"-0 minus -0", '-', MinusZero, MinusZero, PlusZero},
    {"denormal sum", '+', SmallestDenormal, SmallestDenormal, {0x0000, 2}},
    {"into the denormals", '-', SmallestNormal, SmallestDenormal, {0x0000, Ones >> 1}},
    {"out of the denormals", '+', {0x0000, Ones >> 1}, SmallestDenormal, SmallestNormal},
    {"pseudo-denormal is normalised", '+', PseudoDenormal, PlusZero, {0x0001, J | 5}},
    {"infinities of opposite signs", '+', Infinity, MinusInfinity, Indefinite},
    {"infinity minus itself", '-', Infinity, Infinity, Indefinite},
    {"infinity absorbs", '-', Largest, Infinity, MinusInfinity},
    {"quiet NaN over signalling", '+', QuietNaN5, SignallingNaN9, QuietNaN5},
    {"larger significand of two NaNs", '+', QuietNaN5, QuietNaN9, QuietNaN9},
    {"signalling NaN is quieted", '-', One, SignallingNaN9, QuietNaN9},
    {"equal NaN significands: the positive",
     '+',
     {0xFFFF, QuietNaN5.significand},
     QuietNaN5,
     QuietNaN5},
    {"unnormal is rejected", '+', Unnormal, One, Indefinite},
    {"rejected before a NaN", '+', QuietNaN5, PseudoNaN, Indefinite},
    {"pseudo-infinity is rejected", '*', PseudoInfinity, One, Indefinite},
    {"product tie to even",
     '*',
     {0x3FFF, 0x8000'0000'8000'0000},
     {0x3FFF, 0x8000'0000'8000'0000},
     {0x3FFF, 0x8000'0001'0000'0000}},
    {"product carry", '*', {0x3FFF, Ones}, {0x3FFF, Ones}, {0x4000, Ones - 1}},
    {"product into the denormals", '*', SmallestNormal, {0x3FFE, J}, {0x0000, J >> 1}},
    {"denormal product rounds to even", '*', {0x0001, J | 3}, {0x3FFE, J}, {0x0000, (J >> 1) + 2}},
    {"product just above half the smallest", '*', SmallestDenormal, {0x3FFE, J | 1}, {0x0000, 1}},
    {"product below half the smallest", '*', SmallestDenormal, {0x3FFD, Ones}, PlusZero},
    {"product overflows", '*', Largest, Two, Infinity},
    {"zero times infinity", '*', MinusZero, Infinity, Indefinite},
    {"sign of a zero product", '*', MinusZero, Three, MinusZero},
    {"pseudo-denormal factor", '*', PseudoDenormal, One, {0x0001, J | 5}},
    {"one third", '/', One, Three, {0x3FFD, 0xAAAA'AAAA'AAAA'AAAB}},
    {"two thirds", '/', Two, Three, {0x3FFE, 0xAAAA'AAAA'AAAA'AAAB}},
    {"exact quotient", '/', {0x4001, 0xC000'0000'0000'0000}, Three, Two},
    {"division by zero", '/', Three, MinusZero, MinusInfinity},
    {"zero by zero", '/', PlusZero, MinusZero, Indefinite},
    {"infinity by infinity", '/', Infinity, Infinity, Indefinite},
    {"by infinity", '/', Three, MinusInfinity, MinusZero},
    {"quotient into the denormals", '/', SmallestNormal, Three, {0x0000, 0x2AAA'AAAA'AAAA'AAAB}},
    {"denormal dividend", '/', SmallestDenormal, {0x3FFE, J}, {0x0000, 2}},
    {"quotient overflows", '/', Largest, {0x3FFE, J}, Infinity},
};

// Any character other than '+', '-' and '*' divides, so a mistyped operation in the table would
// run as a division instead of being reported.
template <typename E> E Apply(char operation, E a, E b) {
    switch (operation) {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    default:
        return a / b;
    }
}

template <typename E> class ExtendedTable : public testing::Test {};

#if X87_HARDWARE
using Implementations = testing::Types<software::Extended, hardware::Extended>;
#else
using Implementations = testing::Types<software::Extended>;
#endif

class ImplementationNames {
public:
    // The index that the test library passes is ignored. Whatever is not the software type is
    // called Hardware, so a third implementation would need a name of its own here.
    template <typename E> static std::string GetName(int) {
        return std::is_same_v<E, software::Extended> ? "Software" : "Hardware";
    }
};

// The suite has to be registered before the first TYPED_TEST that uses it.
TYPED_TEST_SUITE(ExtendedTable, Implementations, ImplementationNames);

TYPED_TEST(ExtendedTable, ArithmeticGivesTheUnitsBits) {
    for (const BinaryCase& c : BinaryCases) {
        SCOPED_TRACE(c.what);
        ExpectBits(Apply(c.operation, Make<TypeParam>(c.a), Make<TypeParam>(c.b)), c.result);
    }
}

TYPED_TEST(ExtendedTable, SquareRoot) {
    // The root halves the exponent, and an odd one leaves a factor of two under the root:
    // SmallestDenormal is 2^-16445, so its root is sqrt(2) * 2^-8223, with exponent field 0x1FE0.
    // Several rows lie just below a tie. The root of 1 - 2^-64 is slightly less than 1 - 2^-65,
    // the midpoint between Ones and 1, so it rounds down to Ones again.
    const struct {
        Bits x, root;
    } cases[] = {
        {Two, {0x3FFF, 0xB504'F333'F9DE'6484}},
        {{0x4000, 0xC000'0000'0000'0000}, {0x3FFF, 0xDDB3'D742'C265'539E}},
        {{0x4001, J}, Two},
        {{0x3FFE, Ones}, {0x3FFE, Ones}},
        {SmallestDenormal, {0x1FE0, 0xB504'F333'F9DE'6484}},
        {PseudoDenormal, {0x2000, J | 2}},
        {Largest, {0x5FFE, Ones}},
        {MinusZero, MinusZero},
        {Infinity, Infinity},
        {{0xBFFF, J}, Indefinite},
        {MinusInfinity, Indefinite},
        {SignallingNaN9, QuietNaN9},
        {Unnormal, Indefinite},
    };
    for (const auto& c : cases) {
        // These rows have no description, so the operand's bits in hex identify the one that
        // failed.
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.x.signAndExponent << ":" << c.x.significand);
        ExpectBits(Sqrt(Make<TypeParam>(c.x)), c.root);
    }
}

// Negation and absolute value are not arithmetic here: a signalling NaN stays signalling, and an
// unnormal or pseudo-NaN comes through without turning into Indefinite.
TYPED_TEST(ExtendedTable, SignOperationsTouchOnlyTheSign) {
    for (const Bits x : {One, MinusZero, Unnormal, PseudoNaN, SignallingNaN9, SmallestDenormal}) {
        const TypeParam value = MakeAtRunTime<TypeParam>(x);
        // The exclusive or promotes to int, and the braces below would reject the narrowing back
        // to 16 bits without this cast.
        const auto negated = static_cast<std::uint16_t>(x.signAndExponent ^ 0x8000);
        ExpectBits(-value, {negated, x.significand});
        ExpectBits(Abs(value),
                   {static_cast<std::uint16_t>(x.signAndExponent & 0x7FFF), x.significand});
    }
}

TYPED_TEST(ExtendedTable, ComparisonsOrderByValue) {
    // -1 if a < b, 0 if equal, 1 if a > b, 2 if unordered.
    const struct {
        // Equal values may have different bits: the two zeros compare equal, and so do {0x0000, J}
        // and {0x0001, J}, which share one scale. A comparison of raw fields would get both wrong.
        Bits a, b;
        int order;
    } cases[] = {
        {PlusZero, MinusZero, 0},
        {One, Two, -1},
        {{0xBFFF, J}, One, -1},
        {{0xBFFF, J}, {0xC000, J}, 1},
        {MinusInfinity, {0xFFFE, Ones}, -1},
        {SmallestDenormal, MinusZero, 1},
        {{0x0000, Ones >> 1}, SmallestNormal, -1},
        {{0x0000, J}, SmallestNormal, 0},
        {PseudoDenormal, {0x0001, J | 4}, 1},
        {QuietNaN5, QuietNaN5, 2},
        {Unnormal, Unnormal, 2},
        {PseudoInfinity, One, 2},
        {Infinity, Infinity, 0},
    };
    for (const auto& c : cases) {
        const TypeParam a = Make<TypeParam>(c.a);
        const TypeParam b = Make<TypeParam>(c.b);
        SCOPED_TRACE(testing::Message() << std::hex << c.a.signAndExponent << ":" << c.a.significand
                                        << " vs " << c.b.signAndExponent << ":" << c.b.significand);
        EXPECT_EQ(a == b, c.order == 0);
        // An unordered pair has order 2, so this is the one operator that must be true for it; the
        // other five must be false.
        EXPECT_EQ(a != b, c.order != 0);
        EXPECT_EQ(a < b, c.order == -1);
        EXPECT_EQ(a <= b, c.order == -1 || c.order == 0);
        EXPECT_EQ(a > b, c.order == 1);
        EXPECT_EQ(a >= b, c.order == 1 || c.order == 0);
    }
}

// A double keeps 53 of the 64 bits, so 0x400 is half of its last place. J | 0x400 is a tie and
// falls to 1, J | 0xC00 is one and a half places and rises to 2, and J | 0x401 is just over half.
// Denormal results drop more bits, yet must still round once: {0x3BCC, J} is half of the smallest
// double and gives 0, while one more unit in the significand gives the smallest double.
TYPED_TEST(ExtendedTable, ToDoubleRoundsOnceToNearestEven) {
    const struct {
        Bits x;
        std::uint64_t bits;
    } cases[] = {
        {One, 0x3FF0'0000'0000'0000},
        {{0x3FFF, J | 0x400}, 0x3FF0'0000'0000'0000},
        {{0x3FFF, J | 0xC00}, 0x3FF0'0000'0000'0002},
        {{0x3FFF, J | 0x401}, 0x3FF0'0000'0000'0001},
        {{0xBFFF, Ones}, 0xC000'0000'0000'0000},
        {{0x43FE, Ones}, 0x7FF0'0000'0000'0000},
        {{0x43FE, 0xFFFF'FFFF'FFFF'FBFF}, 0x7FEF'FFFF'FFFF'FFFF},
        {{0x3C00, J}, 0x0008'0000'0000'0000},
        {{0x3BCD, J}, 0x0000'0000'0000'0001},
        {{0x3BCC, J}, 0x0000'0000'0000'0000},
        {{0xBBCC, J | 1}, 0x8000'0000'0000'0001},
        {{0x3C00, Ones}, 0x0010'0000'0000'0000},
        {SmallestDenormal, 0},
        {MinusInfinity, 0xFFF0'0000'0000'0000},
        {SignallingNaN9, 0xFFF8'0000'0000'0000},
        {{0x7FFF, 0xC000'0000'0000'1800}, 0x7FF8'0000'0000'0003},
        {Unnormal, 0xFFF8'0000'0000'0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.x.signAndExponent << ":" << c.x.significand);
        // NaN results and signed zeros are among the expected values, so the doubles are compared
        // as integers.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Make<TypeParam>(c.x).ToDouble()), c.bits);
    }
}

TYPED_TEST(ExtendedTable, RoundToInt64TiesToEven) {
    // The answer for NaNs, infinities, unnormals and values out of range is also the correct
    // result for -2^63, so the returned integer alone cannot tell the two apart.
    constexpr std::int64_t indefinite = std::numeric_limits<std::int64_t>::min();
    // Ties go to the even integer: 1.5 and 2.5 both give 2, and -3.5 gives -4. The range is judged
    // after rounding: {0x403D, Ones} is 2^63 - 0.5, which rounds to 2^63 and no longer fits.
    const struct {
        Bits x;
        std::int64_t value;
    } cases[] = {
        {{0x3FFE, J}, 0},
        {{0xBFFE, J}, 0},
        {{0x3FFE, J | 1}, 1},
        {{0x3FFF, 0xC000'0000'0000'0000}, 2},
        {{0x4000, 0xA000'0000'0000'0000}, 2},
        {{0xC000, 0xE000'0000'0000'0000}, -4},
        {{0x403D, J | 1}, 0x4000'0000'0000'0000},
        {{0x403D, J | 3}, 0x4000'0000'0000'0002},
        {{0x403D, Ones}, indefinite},
        {{0x403E, Ones - 1}, indefinite},
        {{0xC03E, J}, indefinite},
        {{0xC03D, Ones}, indefinite},
        {{0xC03D, Ones - 1}, -0x7FFF'FFFF'FFFF'FFFF},
        {{0x3FFD, Ones}, 0},
        {PseudoDenormal, 0},
        {MinusZero, 0},
        {Infinity, indefinite},
        {QuietNaN5, indefinite},
        {Unnormal, indefinite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.x.signAndExponent << ":" << c.x.significand);
        EXPECT_EQ(Make<TypeParam>(c.x).RoundToInt64(), c.value);
    }
}

TYPED_TEST(ExtendedTable, ConversionsFromDoubleAndIntegersAreExact) {
    ExpectBits(TypeParam(1.0), One);
    ExpectBits(TypeParam(-0.0), MinusZero);
    // Denormal doubles become normal here, because the wider exponent reaches them: 2^-1074 gets
    // the field 0x3FFF - 1074 = 0x3BCD and a leading one in J.
    ExpectBits(TypeParam(std::bit_cast<double>(0x0000'0000'0000'0001ULL)), {0x3BCD, J});
    ExpectBits(TypeParam(std::bit_cast<double>(0x000F'FFFF'FFFF'FFFFULL)),
               {0x3C00, 0xFFFF'FFFF'FFFF'F000});
    ExpectBits(TypeParam(std::bit_cast<double>(0xFFEF'FFFF'FFFF'FFFFULL)),
               {0xC3FE, 0xFFFF'FFFF'FFFF'F800});
    // The 52 fraction bits move up by 11, so payload 1 becomes 0x800. The signalling NaN is also
    // quieted, which sets bit 62.
    ExpectBits(TypeParam(std::bit_cast<double>(0x7FF0'0000'0000'0001ULL)),
               {0x7FFF, 0xC000'0000'0000'0800});
    ExpectBits(TypeParam(std::bit_cast<double>(0xFFF8'0000'0000'0000ULL)), Indefinite);
    ExpectBits(TypeParam(std::numeric_limits<double>::infinity()), Infinity);
    // The magnitude 2^63 has no positive std::int64_t, so a conversion that negates in the signed
    // type would overflow on this input.
    ExpectBits(TypeParam(std::numeric_limits<std::int64_t>::min()), {0xC03E, J});
    ExpectBits(TypeParam(std::numeric_limits<std::uint64_t>::max()), {0x403E, Ones});
    ExpectBits(TypeParam(std::int64_t{-3}), {0xC000, 0xC000'0000'0000'0000});
    // Zero has no leading one to shift into J, so normalising cannot handle it like other
    // integers.
    ExpectBits(TypeParam(0u), PlusZero);
    // 255 has its leading one at 2^7, hence 0x3FFF + 7 = 0x4006, and its eight ones fill the top
    // byte.
    ExpectBits(TypeParam(std::uint8_t{255}), {0x4006, 0xFF00'0000'0000'0000});
}

// Constants of the software type can be made at compile time, as the hardware's can.
static_assert(software::Extended(0.5).SignAndExponent() == 0x3FFE);
// The sign is held apart from the significand, so -1 has the same significand as 1, not a two's
// complement pattern.
static_assert(software::Extended(std::int64_t{-1}).Significand() == J);
static_assert(software::Extended(1.0) < software::Extended(2.0));
static_assert(-software::Extended(2.0) == software::Extended(-2.0));

} // namespace
} // namespace x87
