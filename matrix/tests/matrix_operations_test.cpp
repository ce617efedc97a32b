#include "matrix/matrix.h"
#include "matrix/tests/matrix_builders.h"

#include <cmath>
#include <gtest/gtest.h>

namespace invermat {
namespace {

using testing::FilledMatrix;
using testing::MatrixOfRows;
using testing::Narrowed;

const long double Tiny = std::ldexp(1.0L, -40);

// A matrix whose every element, inside and outside any block, is distinct
// and non-zero, so that a stray write shows.
TMatrix Marked() {
    TMatrix m;
    for (int i = 1; i <= MaxOrder; ++i) {
        for (int j = 1; j <= MaxOrder; ++j) {
            m(i, j) = Narrowed(1000.0L * i + j);
        }
    }
    return m;
}

using BinaryOperation = void (*)(std::uint8_t, TMatrix, TMatrix, TMatrix&);

struct OperationCase {
    const char* name;
    BinaryOperation operation;
};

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

TEST_P(EveryOperation, ResultMayBeEitherOperand) {
    const TMatrix a = MatrixOfRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 10}});
    const TMatrix b = MatrixOfRows({{0.1L, -2, 3}, {1.0L / 3, 5, -6}, {7, 0.7L, 1}});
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
    const TMatrix b = MatrixOfRows({{Tiny, -Tiny}, {-1, 0.5L}});
    TMatrix sum;
    AddMatrices(2, a, b, sum);
    EXPECT_EQ(sum, MatrixOfRows({{1 + 2 * Tiny, -(1 + 2 * Tiny)}, {2, 4.5L}}));
    TMatrix difference;
    SubtractMatrices(2, a, b, difference);
    EXPECT_EQ(difference, MatrixOfRows({{1 - Tiny, -(1 - Tiny)}, {4, 3.5L}}));
}

TEST(SubtractMatrices, TakesFirstMinusSecond) {
    TMatrix c;
    SubtractMatrices(1, MatrixOfRows({{5}}), MatrixOfRows({{2}}), c);
    EXPECT_EQ(Real48ToExtended(c(1, 1)), 3.0L);
}

TEST(MultiplyMatrices, PutsTheFirstOperandOnTheLeft) {
    const TMatrix a = MatrixOfRows({{1, 2}, {3, 4}});
    const TMatrix b = MatrixOfRows({{0, 1}, {1, 0}});
    TMatrix c;
    MultiplyMatrices(2, a, b, c);
    EXPECT_EQ(c, MatrixOfRows({{2, 1}, {4, 3}}));
}

TEST(MultiplyMatrices, RoundsTheRunningSumAfterEveryTermInAscendingOrder) {
    const TMatrix ones = MatrixOfRows({{1, 1, 1}});
    TMatrix c;
    // 1, then two ties: 1 + 2^-39, then 1 + 2^-38.
    MultiplyMatrices(3, ones, MatrixOfRows({{1, 0, 0}, {Tiny, 0, 0}, {Tiny, 0, 0}}), c);
    EXPECT_EQ(c(1, 1), Narrowed(1 + 4 * Tiny));
    // 2^-40, 2^-39, then 1 + 2^-39 exactly.
    MultiplyMatrices(3, ones, MatrixOfRows({{Tiny, 0, 0}, {Tiny, 0, 0}, {1, 0, 0}}), c);
    EXPECT_EQ(c(1, 1), Narrowed(1 + 2 * Tiny));
}

TEST(MultiplyMatrices, RoundsEachProductBeforeAddingIt) {
    // (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64 rounds to 1 + 2^-31 in extended, which
    // cancels the first term; a fused multiply-add would leave 2^-64.
    const long double u = 1 + std::ldexp(1.0L, -32);
    TMatrix c;
    MultiplyMatrices(2, MatrixOfRows({{1, u}}), MatrixOfRows({{-(1 + std::ldexp(1.0L, -31))}, {u}}),
                     c);
    EXPECT_EQ(Real48ToExtended(c(1, 1)), 0.0L);
}

TEST(MultiplyMatrices, OverflowKeepsEarlierResultsAndThePartialSum) {
    const TMatrix a = MatrixOfRows({{1, 1}, {1e20L, 1e20L}});
    const TMatrix b = MatrixOfRows({{2, 3}, {1e20L, 5}});
    TMatrix c = Marked();
    EXPECT_THROW(MultiplyMatrices(2, a, b, c), EOverflow);
    EXPECT_EQ(c(1, 1), Narrowed(2 + Real48ToExtended(Narrowed(1e20L))));
    EXPECT_EQ(Real48ToExtended(c(1, 2)), 8.0L);
    // 1e20 * 2 is stored, then 1e20 * 1e20 overflows.
    EXPECT_EQ(c(2, 1), Narrowed(2e20L));
    EXPECT_EQ(c(2, 2), Marked()(2, 2));
}

TEST(Norms, RowsAcrossColumnsDown) {
    const TMatrix a = MatrixOfRows({{1, 2}, {3, 4}});
    EXPECT_EQ(RowSumNorm(2, a), 7.0L);
    EXPECT_EQ(ColumnSumNorm(2, a), 6.0L);
}

TEST(Norms, SumAbsoluteValues) {
    const TMatrix a = MatrixOfRows({{-1, 2}, {3, -4}});
    EXPECT_EQ(RowSumNorm(2, a), 7.0L);
    EXPECT_EQ(ColumnSumNorm(2, a), 6.0L);
}

TEST(Norms, RoundTheRunningSumAfterEveryTerm) {
    const TMatrix row = MatrixOfRows({{1, Tiny, Tiny}});
    EXPECT_EQ(RowSumNorm(3, row), 1 + 4 * Tiny);
    TMatrix column;
    for (int i = 1; i <= 3; ++i) {
        column(i, 1) = row(1, i);
    }
    EXPECT_EQ(ColumnSumNorm(3, column), 1 + 4 * Tiny);
    EXPECT_EQ(RowSumNorm(3, column), 1.0L);
}

TEST(Norms, TakeTheLargestLine) {
    const TMatrix a = MatrixOfRows({{1, 1, 1}, {-5, 0, 0}, {2, 2, 0}});
    EXPECT_EQ(RowSumNorm(3, a), 5.0L);
    EXPECT_EQ(ColumnSumNorm(3, a), 8.0L);
}

TEST(Norms, SeeOnlyTheLeadingBlock) {
    TMatrix a = Marked();
    for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= 2; ++j) {
            a(i, j) = Real48Zero;
        }
    }
    EXPECT_EQ(RowSumNorm(2, a), 0.0L);
    EXPECT_EQ(ColumnSumNorm(2, a), 0.0L);
    EXPECT_EQ(RowSumNorm(0, a), 0.0L);
    EXPECT_EQ(ColumnSumNorm(0, a), 0.0L);
}

TEST(Norms, OverflowOfTheSumThrows) {
    const TMatrix a = MatrixOfRows({{1e38L, 1e38L}, {0, 0}});
    EXPECT_THROW(RowSumNorm(2, a), EOverflow);
    EXPECT_EQ(ColumnSumNorm(2, a), Real48ToExtended(Narrowed(1e38L)));
}

} // namespace
} // namespace invermat
