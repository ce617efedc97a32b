// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/exact_inverse.h"
#include "matrix_cells/inverse_quality.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace invermat {
namespace {

// Checks exact inversion, where the input holds integers over one denominator per row and the
// inverse holds integers over a single common denominator. Nothing is rounded, so the comparisons
// are equalities. The expected inverses come from small worked matrices and from the closed forms
// of two families; random matrices are checked by multiplying back instead. Fractions are compared
// by cross-multiplication, so the tests do not depend on the common denominator being in lowest
// terms.
RationalRowsMatrix IntegerMatrix(int n, const std::vector<std::int64_t>& elements) {
    RationalRowsMatrix a;
    a.n = n;
    for (const std::int64_t element : elements) {
        a.numerators.emplace_back(element);
    }
    a.rowDenominators.assign(static_cast<std::size_t>(n), BigNatural(1));
    return a;
}

// The inverse times its denominator, element (i, j) from 0.
BigInteger Scaled(const ExactInverse& inverse, int i, int j) {
    return inverse.numerators[static_cast<std::size_t>(i * inverse.n + j)];
}

// numerators / denominator == expected / divisor, element by element.
void ExpectInverse(const ExactInverse& inverse, const std::vector<std::int64_t>& expected,
                   std::int64_t divisor = 1) {
    // Ends only this helper, before the numerators of a singular result are indexed.
    ASSERT_FALSE(inverse.singular);
    const BigInteger denominator(false, inverse.denominator);
    // a / b equals c / d when a·d equals c·b, so each numerator is multiplied by the expected
    // divisor and each expected element by the inverse's denominator. The index k runs row by row:
    // k / n is the row, k % n the column.
    for (int k = 0; k < inverse.n * inverse.n; ++k) {
        EXPECT_EQ((Scaled(inverse, k / inverse.n, k % inverse.n) * BigInteger(divisor)).DecimalText(),
                  (BigInteger(expected[static_cast<std::size_t>(k)]) * denominator).DecimalText())
            << "element " << k;
    }
}

TEST(ExactInverse, OfIntegerMatricesWithIntegerInverses) {
    ExpectInverse(InvertExactly(IntegerMatrix(2, {2, 1, 1, 1})), {1, -1, -1, 2});
    ExpectInverse(InvertExactly(IntegerMatrix(3, {1, 2, 3, 0, 1, 4, 5, 6, 0})),
                  {-24, 18, 5, 20, -15, -4, -5, 4, 1});
    // A zero first pivot: the rows are swapped.
    ExpectInverse(InvertExactly(IntegerMatrix(3, {0, 1, 0, 0, 0, 1, 1, 0, 0})),
                  {0, 0, 1, 1, 0, 0, 0, 1, 0});
    // The determinant is 4·6 - 7·2 = 10, so the inverse is 6, -7, -2, 4 over 10.
    ExpectInverse(InvertExactly(IntegerMatrix(2, {4, 7, 2, 6})), {6, -7, -2, 4}, 10);
}

// (T⁻¹)(i, j) = min(i, j) (n + 1 - max(i, j)) / (n + 1), from 1, for T = tridiag(-1, 2, -1).
TEST(ExactInverse, OfTheSecondDifferenceMatrix) {
    for (const int n : {2, 5, 10, 20}) {
        std::vector<std::int64_t> t(static_cast<std::size_t>(n * n));
        std::vector<std::int64_t> inverse(t.size());
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                const auto k = static_cast<std::size_t>((i - 1) * n + j - 1);
                t[k] = i == j ? 2 : (i - j == 1 || j - i == 1 ? -1 : 0);
                // Holds the numerator only; n + 1 is passed as the divisor below. At order 2 the
                // numerators are 2, 1, 1, 2 over 3.
                inverse[k] = std::min(i, j) * (n + 1 - std::max(i, j));
            }
        }
        ExpectInverse(InvertExactly(IntegerMatrix(n, t)), inverse, n + 1);
    }
}

// C(a, b) for 0 <= b <= a. After step k the value is C(a - b + k, k), an integer, so each division
// is exact as long as the multiplication comes first. C(5, 2) goes 1·4/1 = 4, then 4·5/2 = 10.
BigNatural Binomial(int a, int b) {
    BigNatural c(1);
    for (int k = 1; k <= b; ++k) {
        c.MultiplyBySmall(static_cast<std::uint32_t>(a - b + k));
        c.DivideBySmall(static_cast<std::uint32_t>(k));
    }
    return c;
}

// H(i, j) = 1 / (i + j - 1), row i over the least common multiple of its denominators; its
// inverse is (-1)^(i+j) (i+j-1) C(n+i-1, n-j) C(n+j-1, n-i) C(i+j-2, i-1)².
TEST(ExactInverse, OfHilbertMatricesAsTheClosedFormGivesThem) {
    for (const int n : {2, 3, 6, 10, 20}) {
        RationalRowsMatrix h;
        h.n = n;
        for (int i = 1; i <= n; ++i) {
            std::uint64_t multiple = 1;
            for (int j = 1; j <= n; ++j) {
                // At order 20, the largest here, the multiple stays near 5.3e15, well within 64
                // bits, signed or not.
                multiple = std::lcm(multiple, static_cast<std::uint64_t>(i + j - 1));
            }
            for (int j = 1; j <= n; ++j) {
                // Row 2 at order 2 is 1/2, 1/3: the multiple is 6 and the numerators are 3 and 2.
                h.numerators.emplace_back(static_cast<std::int64_t>(multiple / (i + j - 1)));
            }
            h.rowDenominators.emplace_back(multiple);
        }
        const ExactInverse inverse = InvertExactly(h);
        ASSERT_FALSE(inverse.singular);
        const BigInteger denominator(false, inverse.denominator);
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                // At order 2, element (1, 2) is C(2, 0)·C(3, 1)·C(1, 0)²·2 = 6, negative because 1
                // + 2 is odd.
                BigNatural closed = Product(Binomial(n + i - 1, n - j), Binomial(n + j - 1, n - i));
                const BigNatural middle = Binomial(i + j - 2, i - 1);
                closed = Product(Product(closed, middle), middle);
                closed.MultiplyBySmall(static_cast<std::uint32_t>(i + j - 1));
                const BigInteger expected((i + j) % 2 != 0, closed);
                // The closed form is an integer, so only the expected side needs multiplying by
                // the denominator.
                EXPECT_EQ(Scaled(inverse, i - 1, j - 1), expected * denominator)
                    << "order " << n << ", element (" << i << ", " << j << ")";
            }
        }
    }
}

// A·A⁻¹ = I exactly, for random integer matrices like the window's fills.
TEST(ExactInverse, TimesTheMatrixIsTheIdentity) {
    std::mt19937 random(3);
    for (const int n : {4, 12, 20}) {
        std::vector<std::int64_t> elements;
        for (int k = 0; k < n * n; ++k) {
            // Gives -19 to 20. The cast comes before the subtraction, which in the generator's
            // unsigned type could wrap round.
            elements.push_back(static_cast<std::int64_t>(random() % 40) - 19);
        }
        const ExactInverse inverse = InvertExactly(IntegerMatrix(n, elements));
        ASSERT_FALSE(inverse.singular);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                BigInteger sum;
                for (int k = 0; k < n; ++k) {
                    // Row i of the matrix times column j of the scaled inverse; the scale is still
                    // in the sum, so the diagonal must equal the denominator instead of 1.
                    sum = sum + BigInteger(elements[static_cast<std::size_t>(i * n + k)]) *
                                    Scaled(inverse, k, j);
                }
                EXPECT_EQ(sum, i == j ? BigInteger(false, inverse.denominator) : BigInteger());
            }
        }
    }
}

TEST(ExactInverse, FindsSingularMatrices) {
    // The middle row is the mean of the other two. In the last two matrices a column is repeated:
    // the first equals the second, then the first equals the third.
    EXPECT_TRUE(InvertExactly(IntegerMatrix(3, {1, 2, 3, 4, 5, 6, 7, 8, 9})).singular);
    EXPECT_TRUE(InvertExactly(IntegerMatrix(2, {0, 0, 0, 0})).singular);
    EXPECT_TRUE(InvertExactly(IntegerMatrix(2, {3, 3, 2, 2})).singular);
    EXPECT_TRUE(InvertExactly(IntegerMatrix(3, {1, 5, 1, 2, 7, 2, 3, 1, 3})).singular);
}

// Cells read as exact decimals, each row over its own power of ten.
TEST(ExactInverse, OfDecimalCells) {
    const auto a = ExactMatrixOfCells(2, {"0,5", "0", "1e-3", "0,25"}, ',');
    ASSERT_TRUE(a.has_value());
    // The row's finest decimal sets its denominator: 0,5 needs tenths, while 1e-3 needs
    // thousandths and makes 0,25 into 250 / 1000.
    EXPECT_EQ(a->rowDenominators[0].DecimalDigits(), "10");
    EXPECT_EQ(a->rowDenominators[1].DecimalDigits(), "1000");
    EXPECT_EQ(a->numerators[2].DecimalText(), "1");
    EXPECT_EQ(a->numerators[3].DecimalText(), "250");
    // [[1/2, 0], [1/1000, 1/4]]⁻¹ = [[2, 0], [-8/1000, 4]]
    ExpectInverse(InvertExactly(*a), {2000, 0, -8, 4000}, 1000);

    // Receives the cell that could not be read, with row and column counted from 1. 1E-40 is a
    // number, but lies below the 10^-15 that exact decimals reach.
    CellPlace where;
    EXPECT_FALSE(ExactMatrixOfCells(2, {"1", "2", "1E-40", "3"}, ',', &where).has_value());
    EXPECT_EQ(where.row, 2);
    EXPECT_EQ(where.column, 1);
    EXPECT_EQ(where.text, "1E-40");
}

} // namespace
} // namespace invermat
