// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix_cells/big_integer.h"
#include "matrix_cells/big_natural.h"

#include <vector>

namespace invermat {

// A square matrix of rationals with one denominator per row: element (i, j), from 0, is
// numerators[i * n + j] / rowDenominators[i]. Every denominator is positive.
struct RationalRowsMatrix {
    int n = 0;
    std::vector<BigInteger> numerators;
    std::vector<BigNatural> rowDenominators;
};

// The exact inverse as numerators over one positive common denominator, row by row; singular
// when the determinant is zero, and then nothing else is set.
struct ExactInverse {
    bool singular = false;
    int n = 0;
    std::vector<BigInteger> numerators;
    BigNatural denominator;
};

// Fraction-free Gauss-Jordan elimination (Bareiss) on [B | I], where A = D^-1 B, D the row
// denominators: every division is exact and every intermediate value a minor of [B | I], so the
// sizes stay those of the determinant. Then A^-1 = B^-1 D.
ExactInverse InvertExactly(const RationalRowsMatrix& a);

} // namespace invermat
