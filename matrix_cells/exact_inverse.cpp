// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/exact_inverse.h"

#include <utility>

namespace invermat {

ExactInverse InvertExactly(const RationalRowsMatrix& a) {
    const int n = a.n;
    const int width = 2 * n;
    // [B | I], row by row.
    std::vector<BigInteger> m(static_cast<std::size_t>(n * width));
    const auto at = [&m, width](int i, int j) -> BigInteger& {
        return m[static_cast<std::size_t>(i * width + j)];
    };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            at(i, j) = a.numerators[static_cast<std::size_t>(i * n + j)];
        }
        at(i, n + i) = BigInteger(1);
    }

    ExactInverse inverse;
    inverse.n = n;
    BigInteger previous(1);
    for (int k = 0; k < n; ++k) {
        int pivot = k;
        while (pivot < n && at(pivot, k).IsZero()) {
            ++pivot;
        }
        if (pivot == n) {
            inverse.singular = true;
            return inverse;
        }
        if (pivot != k) {
            for (int j = 0; j < width; ++j) {
                std::swap(at(pivot, j), at(k, j));
            }
        }
        const BigInteger p = at(k, k);
        for (int i = 0; i < n; ++i) {
            if (i == k) {
                continue;
            }
            const BigInteger factor = at(i, k);
            // Columns left of k hold zeros off the diagonal; the diagonal ones become p.
            if (i < k) {
                at(i, i) = p;
            }
            for (int j = k + 1; j < width; ++j) {
                at(i, j) = DivideExactly(p * at(i, j) - factor * at(k, j), previous);
            }
            at(i, k) = BigInteger();
        }
        previous = p;
    }

    // Each diagonal element is now the determinant d (up to the swaps' sign, which the right
    // half shares): A^-1 = (right half) D / d.
    const BigInteger& d = previous;
    inverse.denominator = d.Magnitude();
    inverse.numerators.resize(static_cast<std::size_t>(n * n));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            BigInteger element =
                at(i, n + j) * BigInteger(false, a.rowDenominators[static_cast<std::size_t>(j)]);
            inverse.numerators[static_cast<std::size_t>(i * n + j)] =
                d.Negative() ? -std::move(element) : std::move(element);
        }
    }
    return inverse;
}

} // namespace invermat
