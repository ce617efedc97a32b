// SPDX-License-Identifier: GPL-3.0-or-later
// The matrix operations against the same operations written term by term
// through the public widening and the stepwise narrowing, with no unpacking
// ahead and no narrowing in registers: the two must agree to the bit.
#include "matrix/matrix.h"
#include "matrix/tests/matrix_builders.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace invermat {
namespace {

using x87::Extended;

Extended W(Real48 r) {
    return Real48ToExtended(r);
}

void LiteralAdd(int n, TMatrix a, TMatrix b, TMatrix& c) {
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            ExtendedToReal48(W(a(i, j)) + W(b(i, j)), c(i, j));
        }
    }
}

void LiteralSubtract(int n, TMatrix a, TMatrix b, TMatrix& c) {
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            ExtendedToReal48(W(a(i, j)) - W(b(i, j)), c(i, j));
        }
    }
}

void LiteralMultiply(int n, TMatrix a, TMatrix b, TMatrix& c) {
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            c(i, j) = Real48Zero;
            for (int k = 1; k <= n; ++k) {
                const Extended p = W(a(i, k)) * W(b(k, j));
                const Extended s = W(c(i, j)) + p;
                ExtendedToReal48(s, c(i, j));
            }
        }
    }
}

// element(line, k) walks one row or one column.
template <typename Element> Extended LiteralLargestLineSum(int n, Element element) {
    Real48 max;
    for (int line = 1; line <= n; ++line) {
        Real48 s;
        for (int k = 1; k <= n; ++k) {
            ExtendedToReal48(Abs(W(element(line, k))) + W(s), s);
        }
        if (W(s) > W(max)) {
            max = s;
        }
    }
    return W(max);
}

Extended LiteralRowSumNorm(int n, const TMatrix& a) {
    return LiteralLargestLineSum(n, [&a](int i, int j) { return a(i, j); });
}

Extended LiteralColumnSumNorm(int n, const TMatrix& a) {
    return LiteralLargestLineSum(n, [&a](int j, int i) { return a(i, j); });
}

// Elements that make sums and products land on ties and carries: small
// integers, powers of two down to 2^-45, values one unit off a power of two,
// random fractions, zeros; with signs.
class MixedElements {
public:
    explicit MixedElements(unsigned seed) : random_(seed) {}

    Extended Next() {
        Extended value;
        switch (random_() % 6) {
        case 0:
            value = Extended(static_cast<double>(random_() % 41) - 20);
            break;
        case 1:
            value = Extended(std::ldexp(1.0, -static_cast<int>(random_() % 46)));
            break;
        case 2:
            value =
                Extended(1.0) - Extended(std::ldexp(1.0, -static_cast<int>(1 + random_() % 40)));
            break;
        case 3:
            value = Extended();
            break;
        default:
            value = Extended(std::ldexp(static_cast<double>(random_()),
                                        -64 + static_cast<int>(random_() % 9) - 4));
            break;
        }
        return random_() % 2 == 0 ? value : -value;
    }

    TMatrix Matrix(int n) {
        TMatrix m;
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                m(i, j) = testing::Narrowed(Next());
            }
        }
        return m;
    }

private:
    std::mt19937_64 random_;
};

TEST(OperationsMatchLiteral, OnMixedMatrices) {
    MixedElements elements(11);
    for (int trial = 0; trial < 600; ++trial) {
        const int n = 1 + trial % MaxOrder;
        const TMatrix a = elements.Matrix(n);
        const TMatrix b = elements.Matrix(n);
        TMatrix expected;
        TMatrix actual;
        const auto order = static_cast<std::uint8_t>(n);

        LiteralMultiply(n, a, b, expected);
        MultiplyMatrices(order, a, b, actual);
        ASSERT_EQ(actual, expected) << "product, trial " << trial;

        LiteralAdd(n, a, b, expected);
        AddMatrices(order, a, b, actual);
        ASSERT_EQ(actual, expected) << "sum, trial " << trial;

        LiteralSubtract(n, a, b, expected);
        SubtractMatrices(order, a, b, actual);
        ASSERT_EQ(actual, expected) << "difference, trial " << trial;

        ASSERT_EQ(RowSumNorm(order, a), LiteralRowSumNorm(n, a)) << trial;
        ASSERT_EQ(ColumnSumNorm(order, a), LiteralColumnSumNorm(n, a)) << trial;
    }
}

// The matrices of a real inversion: the residual and the update products
// of a random order-12 matrix, step after step.
TEST(OperationsMatchLiteral, AlongAnIteration) {
    MixedElements elements(5);
    const int n = 12;
    const TMatrix a = elements.Matrix(n);
    const Extended t = LiteralRowSumNorm(n, a) * LiteralColumnSumNorm(n, a);
    TMatrix x;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            ExtendedToReal48(W(a(j, i)) / t, x(i, j));
        }
    }
    const TMatrix identity = testing::ScaledIdentity(n, 1);
    for (int step = 0; step < 30; ++step) {
        TMatrix product;
        TMatrix expected;
        MultiplyMatrices(n, x, a, product);
        LiteralMultiply(n, x, a, expected);
        ASSERT_EQ(product, expected) << step;
        TMatrix residual;
        SubtractMatrices(n, identity, product, residual);
        TMatrix sum;
        AddMatrices(n, identity, residual, sum);
        MultiplyMatrices(n, sum, x, product);
        LiteralMultiply(n, sum, x, expected);
        ASSERT_EQ(product, expected) << step;
        x = product;
    }
}

} // namespace
} // namespace invermat
