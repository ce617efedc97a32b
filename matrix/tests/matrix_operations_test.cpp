// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/matrix.h"
#include "matrix/tests/matrix_builders.h"

#include <cmath>
#include <gtest/gtest.h>

namespace invermat {
namespace {

using x87::Extended;

using testing::FilledMatrix;
using testing::MatrixOfRows;
using testing::Narrowed;

// Pins the matrix sum, difference, product and line-sum norms to hand-worked results, down to the
// last bit. The parameterized tests put the three operations through the same checks by way of one
// function-pointer type, with a marked destination that reveals stray writes; the plain tests fix
// operand order, rounding after each step, overflow and block limits. Many cases turn on Tiny,
// 2^-40: a Real48 significand has 40 bits, so the spacing just above 1 is 2^-39 and 1 + Tiny is
// exactly a tie.
const double Tiny = 0x1p-40;

// A matrix whose every element, inside and outside any block, is distinct
// and non-zero, so that a stray write shows.
TMatrix Marked() {
    TMatrix m;
    for (int i = 1; i <= MaxOrder; ++i) {
        for (int j = 1; j <= MaxOrder; ++j) {
            // The indices can be read back from the value: (2,3) holds 2003. Even the largest,
            // 20020, narrows exactly.
            m(i, j) = Narrowed(1000.0 * i + j);
        }
    }
    return m;
}

using BinaryOperation = void (*)(std::uint8_t, TMatrix, TMatrix, TMatrix&);

struct OperationCase {
    const char* name;
    BinaryOperation operation;
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failing parameter
// would print as raw bytes.
void PrintTo(const OperationCase& c, std::ostream* os) {
    *os << c.name;
}

class EveryOperation : public ::testing::TestWithParam<OperationCase> {};

TEST_P(EveryOperation, OrderZeroWritesNothing) {
    TMatrix c = Marked();
    GetParam().operation(0, FilledMatrix(MaxOrder, 3), FilledMatrix(MaxOrder, 5), c);
    EXPECT_EQ(c, Marked());
}

TEST_P(EveryOperation, LeavesOutsideOfBlockUntouched) {
    TMatrix c = Marked();
    // Inside the block the results are 8, -2 or 3 * (3 * 5) = 45. The smallest mark is 1001, so
    // the inequality below proves that the element was written.
    GetParam().operation(3, FilledMatrix(MaxOrder, 3), FilledMatrix(MaxOrder, 5), c);
    for (int i = 1; i <= MaxOrder; ++i) {
        for (int j = 1; j <= MaxOrder; ++j) {
            if (i > 3 || j > 3) {
                ASSERT_EQ(c(i, j), Marked()(i, j)) << i << "," << j;
            } else {
                ASSERT_NE(c(i, j), Marked()(i, j)) << i << "," << j;
            }
        }
    }
}

// Operands go by value and the destination by reference, so an operation reads its own copies even
// when all three are one variable. With reference operands a product would read elements it had
// already overwritten.
TEST_P(EveryOperation, ResultMayBeEitherOperand) {
    const TMatrix a = MatrixOfRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 10}});
    const TMatrix b = MatrixOfRows({{Extended(1.0) / Extended(10.0), -2, 3},
                                    {Extended(1.0) / Extended(3.0), 5, -6},
                                    {7, Extended(7.0) / Extended(10.0), 1}});
    TMatrix separate;
    GetParam().operation(3, a, b, separate);

    TMatrix intoA = a;
    GetParam().operation(3, intoA, b, intoA);
    EXPECT_EQ(intoA, separate);

    TMatrix intoB = b;
    GetParam().operation(3, a, intoB, intoB);
    EXPECT_EQ(intoB, separate);

    TMatrix both = a;
    TMatrix squared;
    GetParam().operation(3, a, a, squared);
    GetParam().operation(3, both, both, both);
    EXPECT_EQ(both, squared);
}

INSTANTIATE_TEST_SUITE_P(Operations, EveryOperation,
                         ::testing::Values(OperationCase{"Add", AddMatrices},
                                           OperationCase{"Subtract", SubtractMatrices},
                                           OperationCase{"Multiply", MultiplyMatrices}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ElementwiseOperations, RoundEachElementOnce) {
    // 1 + 2^-40 is a tie that goes away from zero; 1 - 2^-40 is exact.
    const TMatrix a = MatrixOfRows({{1, -1}, {3, 4}});
    const TMatrix b = MatrixOfRows({{Tiny, -Tiny}, {-1, Extended(0.5)}});
    TMatrix sum;
    AddMatrices(2, a, b, sum);
    // The negative element tells rounding away from zero from rounding upward: -(1 + 2^-40) must
    // become -(1 + 2^-39), not -1.
    EXPECT_EQ(sum, MatrixOfRows({{1 + 2 * Tiny, -(1 + 2 * Tiny)}, {2, Extended(4.5)}}));
    TMatrix difference;
    SubtractMatrices(2, a, b, difference);
    // Just below 1 the spacing is 2^-40, so 1 - Tiny needs no rounding.
    EXPECT_EQ(difference, MatrixOfRows({{1 - Tiny, -(1 - Tiny)}, {4, Extended(3.5)}}));
}

TEST(SubtractMatrices, TakesFirstMinusSecond) {
    TMatrix c;
    SubtractMatrices(1, MatrixOfRows({{5}}), MatrixOfRows({{2}}), c);
    EXPECT_EQ(Real48ToExtended(c(1, 1)), Extended(3.0));
}

TEST(MultiplyMatrices, PutsTheFirstOperandOnTheLeft) {
    const TMatrix a = MatrixOfRows({{1, 2}, {3, 4}});
    const TMatrix b = MatrixOfRows({{0, 1}, {1, 0}});
    TMatrix c;
    MultiplyMatrices(2, a, b, c);
    // On the right b swaps the columns of a; on the left it would swap the rows and give {{3, 4},
    // {1, 2}}.
    EXPECT_EQ(c, MatrixOfRows({{2, 1}, {4, 3}}));
}

TEST(MultiplyMatrices, RoundsTheRunningSumAfterEveryTermInAscendingOrder) {
    const TMatrix ones = MatrixOfRows({{1, 1, 1}});
    TMatrix c;
    // 1, then two ties: 1 + 2^-39, then 1 + 2^-38.
    MultiplyMatrices(3, ones, MatrixOfRows({{1, 0, 0}, {Tiny, 0, 0}, {Tiny, 0, 0}}), c);
    // A single rounding at the end would give 1 + 2^-39, which is the exact sum.
    EXPECT_EQ(c(1, 1), Narrowed(1 + 4 * Tiny));
    // 2^-40, 2^-39, then 1 + 2^-39 exactly.
    MultiplyMatrices(3, ones, MatrixOfRows({{Tiny, 0, 0}, {Tiny, 0, 0}, {1, 0, 0}}), c);
    // Descending order would meet the two ties again and give 1 + 4 * Tiny.
    EXPECT_EQ(c(1, 1), Narrowed(1 + 2 * Tiny));
}

TEST(MultiplyMatrices, RoundsEachProductBeforeAddingIt) {
    // (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64 rounds to 1 + 2^-31 in extended, which
    // cancels the first term; a fused multiply-add would leave 2^-64.
    const Extended u = Extended(1.0) + Extended(0x1p-32);
    TMatrix c;
    MultiplyMatrices(2, MatrixOfRows({{1, u}}),
                     MatrixOfRows({{-(Extended(1.0) + Extended(0x1p-31))}, {u}}), c);
    // A leftover 2^-64 lies well inside the Real48 range, so narrowing could not hide it as zero.
    EXPECT_EQ(Real48ToExtended(c(1, 1)), Extended(0.0));
}

TEST(MultiplyMatrices, OverflowKeepsEarlierResultsAndThePartialSum) {
    const TMatrix a = MatrixOfRows({{1, 1}, {Extended(1e20), Extended(1e20)}});
    const TMatrix b = MatrixOfRows({{2, 3}, {Extended(1e20), 5}});
    TMatrix c = Marked();
    EXPECT_THROW(MultiplyMatrices(2, a, b, c), EOverflow);
    // The expected value starts from the narrowed 1e20, since 1e20 itself needs more than 40 bits.
    EXPECT_EQ(c(1, 1), Narrowed(Extended(2.0) + Real48ToExtended(Narrowed(Extended(1e20)))));
    EXPECT_EQ(Real48ToExtended(c(1, 2)), Extended(8.0));
    // 1e20 * 2 is stored, then 1e20 * 1e20 overflows.
    EXPECT_EQ(c(2, 1), Narrowed(Extended(2e20)));
    // The exception leaves before this element is touched, so its mark, 2002, survives.
    EXPECT_EQ(c(2, 2), Marked()(2, 2));
}

TEST(Norms, RowsAcrossColumnsDown) {
    const TMatrix a = MatrixOfRows({{1, 2}, {3, 4}});
    EXPECT_EQ(RowSumNorm(2, a), Extended(7.0));
    EXPECT_EQ(ColumnSumNorm(2, a), Extended(6.0));
}

TEST(Norms, SumAbsoluteValues) {
    const TMatrix a = MatrixOfRows({{-1, 2}, {3, -4}});
    // Signed sums would be 1 and -1 by rows, 2 and -2 by columns.
    EXPECT_EQ(RowSumNorm(2, a), Extended(7.0));
    EXPECT_EQ(ColumnSumNorm(2, a), Extended(6.0));
}

TEST(Norms, RoundTheRunningSumAfterEveryTerm) {
    const TMatrix row = MatrixOfRows({{1, Tiny, Tiny}});
    EXPECT_EQ(RowSumNorm(3, row), 1 + 4 * Tiny);
    TMatrix column;
    for (int i = 1; i <= 3; ++i) {
        column(i, 1) = row(1, i);
    }
    EXPECT_EQ(ColumnSumNorm(3, column), 1 + 4 * Tiny);
    // Read across, the same elements form three separate lines with sums 1, Tiny and Tiny.
    EXPECT_EQ(RowSumNorm(3, column), Extended(1.0));
}

TEST(Norms, TakeTheLargestLine) {
    const TMatrix a = MatrixOfRows({{1, 1, 1}, {-5, 0, 0}, {2, 2, 0}});
    // Row sums are 3, 5 and 4, with the largest in the middle; column sums are 8, 3 and 1.
    EXPECT_EQ(RowSumNorm(3, a), Extended(5.0));
    EXPECT_EQ(ColumnSumNorm(3, a), Extended(8.0));
}

TEST(Norms, SeeOnlyTheLeadingBlock) {
    TMatrix a = Marked();
    for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= 2; ++j) {
            a(i, j) = Real48Zero;
        }
    }
    EXPECT_EQ(RowSumNorm(2, a), Extended(0.0));
    EXPECT_EQ(ColumnSumNorm(2, a), Extended(0.0));
    // With no line to sum, the maximum stays at its zero start.
    EXPECT_EQ(RowSumNorm(0, a), Extended(0.0));
    EXPECT_EQ(ColumnSumNorm(0, a), Extended(0.0));
}

TEST(Norms, OverflowOfTheSumThrows) {
    const TMatrix a =
        MatrixOfRows({{Extended(1e19) * Extended(1e19), Extended(1e19) * Extended(1e19)}, {0, 0}});
    // 1e38 fits below 2^127, about 1.7e38, but the row sum 2e38 does not. Each column holds at
    // most one such element, so the column norm succeeds.
    EXPECT_THROW(RowSumNorm(2, a), EOverflow);
    EXPECT_EQ(ColumnSumNorm(2, a), Real48ToExtended(Narrowed(Extended(1e19) * Extended(1e19))));
}

} // namespace
} // namespace invermat
