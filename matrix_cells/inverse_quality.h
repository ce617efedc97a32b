// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix/real48.h"
#include "matrix_cells/exact_decimal.h"
#include "matrix_cells/exact_inverse.h"
#include "matrix_cells/inversion_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace invermat {

// The matrix the cells write, read exactly: row i over 10^(its most decimals). nullopt when a
// cell is not an exact decimal within the bounds of exact_decimal.h; where points at the first.
struct CellPlace {
    int row = 0; // from 1, as the matrix counts
    int column = 0;
    std::string text;
};
std::optional<RationalRowsMatrix> ExactMatrixOfCells(int n, const std::vector<std::string>& cells,
                                                     char separator, CellPlace* where = nullptr);

// A binary value exactly, or a decimal text exactly with no bounds on its digits, as the
// elements of a matrix compared with the exact inverse.
struct ExactValue {
    bool negative = false;
    BigNatural significand;
    int exponent = 0;
    bool decimal = false; // a power of ten, else of two
};
ExactValue ExactValueOf(x87::Extended value);
std::optional<ExactValue> ExactValueOfText(std::string_view text, char separator);

// max over i of sum over j of |x(i, j) - inverse(i, j)|, each term computed exactly and then
// rounded; x holds n * n values, row by row.
double RowSumDistance(const ExactInverse& inverse, const std::vector<ExactValue>& x);
// ‖A⁻¹‖∞ and ‖A‖∞, exactly and then rounded.
double RowSumNorm(const ExactInverse& inverse);
double RowSumNorm(const RationalRowsMatrix& a);

// How good the inverse is, for the convergence view.
struct InverseQuality {
    // ‖I - X·A‖∞ computed as the iteration computes it, in six bytes, for the inverse as the
    // iteration gave it and as the cells show it; for Inverted only. The shown one is
    // missing when its products overflow.
    std::optional<Real48> computedResidual;
    std::optional<Real48> shownResidual;
    bool shownOverflow = false;

    enum class Exact { NotCompared, NotExact, Singular, Invertible };
    Exact exact = Exact::NotCompared;
    CellPlace notExactCell; // for NotExact
    // For Invertible: ‖A‖∞ ‖A⁻¹‖∞ of the typed matrix, and for Inverted the normwise relative
    // distances ‖X - A⁻¹‖∞ / ‖A⁻¹‖∞ of the inverse as computed and as shown.
    double condition = 0;
    std::optional<double> computedDistance;
    std::optional<double> shownDistance;
};
InverseQuality AssessInverse(const InversionRecord& record);

} // namespace invermat
