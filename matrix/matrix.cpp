#include "matrix/matrix.h"

#include "matrix/real48_fast_narrowing.h"
#include "matrix/wide_matrix.h"

#include <cmath>

namespace invermat {

WideMatrix WidenBlock(std::uint8_t n, const TMatrix& a) {
    WideMatrix wide;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            wide.elements[(i - 1) * MaxOrder + (j - 1)] = Real48ToDouble(a(i, j));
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
            NarrowToReal48(operation(Real48ToDouble(a(i, j)), Real48ToDouble(b(i, j))), c(i, j));
        }
    }
}

// The largest of n sums of absolute values, each sum and the maximum rounded
// after every term; element(line, k) walks one line.
template <typename Element> long double LargestLineSum(std::uint8_t n, Element element) {
    long double largest = 0.0L;
    for (int line = 1; line <= n; ++line) {
        long double sum = 0.0L;
        for (int k = 1; k <= n; ++k) {
            sum = RoundToReal48(std::fabs(element(line, k)) + sum);
        }
        if (sum > largest) {
            largest = sum;
        }
    }
    return largest;
}

} // namespace

void AddMatrices(std::uint8_t n, TMatrix a, TMatrix b, TMatrix& c) {
    CombineElementwise(n, a, b, c, [](long double x, long double y) { return x + y; });
}

void SubtractMatrices(std::uint8_t n, TMatrix a, TMatrix b, TMatrix& c) {
    CombineElementwise(n, a, b, c, [](long double x, long double y) { return x - y; });
}

void MultiplyMatrices(std::uint8_t n, TMatrix a, TMatrix b, TMatrix& c) {
    const WideMatrix wideA = WidenBlock(n, a);
    const WideMatrix wideB = WidenBlock(n, b);
    // The running sum is rounded to six bytes after every term; it is kept
    // widened between terms, which holds the stored value exactly. An
    // overflow leaves the element with the sum of the terms before it.
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            long double sum = 0.0L;
            for (int k = 1; k <= n; ++k) {
                const long double product = wideA(i, k) * wideB(k, j);
                if (!TryRoundToReal48(sum + product, sum)) {
                    c(i, j) = ExactDoubleToReal48(static_cast<double>(sum));
                    throw EOverflow();
                }
            }
            c(i, j) = ExactDoubleToReal48(static_cast<double>(sum));
        }
    }
}

long double RowSumNorm(std::uint8_t n, const TMatrix& a) {
    return LargestLineSum(
        n, [&a](int row, int k) -> long double { return Real48ToDouble(a(row, k)); });
}

long double ColumnSumNorm(std::uint8_t n, const TMatrix& a) {
    return LargestLineSum(
        n, [&a](int column, int k) -> long double { return Real48ToDouble(a(k, column)); });
}

} // namespace invermat
