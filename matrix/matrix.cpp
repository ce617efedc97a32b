// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/matrix.h"

#include "matrix/real48_fast_narrowing.h"
#include "matrix/wide_matrix.h"

namespace invermat {

WideMatrix WidenBlock(std::uint8_t n, const TMatrix& a) {
    WideMatrix wide;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            wide.elements[(i - 1) * MaxOrder + (j - 1)] = WidenElement(a(i, j));
        }
    }
    return wide;
}

namespace {

template <typename Operation>
void CombineElementwise(std::uint8_t n, const TMatrix& a, const TMatrix& b, TMatrix& c,
                        Operation operation) {
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            NarrowToReal48(
                operation(x87::Extended(WidenReal48(a(i, j))), x87::Extended(WidenReal48(b(i, j)))),
                c(i, j));
        }
    }
}

// The largest of n sums of absolute values, each sum and the maximum rounded
// after every term; element(line, k) walks one line.
template <typename Element> x87::Extended LargestLineSum(std::uint8_t n, Element element) {
    x87::Extended largest;
    for (int line = 1; line <= n; ++line) {
        x87::Extended sum;
        for (int k = 1; k <= n; ++k) {
            sum = RoundToReal48(Abs(element(line, k)) + sum);
        }
        if (sum > largest) {
            largest = sum;
        }
    }
    return largest;
}

} // namespace

void AddMatrices(std::uint8_t n, TMatrix a, TMatrix b, TMatrix& c) {
    CombineElementwise(n, a, b, c, [](x87::Extended x, x87::Extended y) { return x + y; });
}

void SubtractMatrices(std::uint8_t n, TMatrix a, TMatrix b, TMatrix& c) {
    CombineElementwise(n, a, b, c, [](x87::Extended x, x87::Extended y) { return x - y; });
}

void MultiplyMatrices(std::uint8_t n, TMatrix a, TMatrix b, TMatrix& c) {
    const WideMatrix wideA = WidenBlock(n, a);
    const WideMatrix wideB = WidenBlock(n, b);
    // The running sum is rounded to six bytes after every term; it is kept
    // widened between terms, which holds the stored value exactly. An
    // overflow leaves the element with the sum of the terms before it.
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
#if EXTENDED_SOFTWARE
            UnpackedReal48 sum;
            for (int k = 1; k <= n; ++k) {
                if (!TryMultiplyAdd(sum, wideA(i, k), wideB(k, j))) {
                    c(i, j) = Pack(sum);
                    throw EOverflow();
                }
            }
            c(i, j) = Pack(sum);
#else
            x87::Extended sum;
            for (int k = 1; k <= n; ++k) {
                const x87::Extended product = x87::Extended(wideA(i, k)) * wideB(k, j);
                if (!TryRoundToReal48(sum + product, sum)) {
                    c(i, j) = PackRounded(sum);
                    throw EOverflow();
                }
            }
            c(i, j) = PackRounded(sum);
#endif
        }
    }
}

x87::Extended RowSumNorm(std::uint8_t n, const TMatrix& a) {
    return LargestLineSum(n,
                          [&a](int row, int k) { return x87::Extended(WidenReal48(a(row, k))); });
}

x87::Extended ColumnSumNorm(std::uint8_t n, const TMatrix& a) {
    return LargestLineSum(
        n, [&a](int column, int k) { return x87::Extended(WidenReal48(a(k, column))); });
}

} // namespace invermat
