// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/inversion_steps.h"

namespace invermat {

// Builds the starting X and then refines it through the shared state. A caller must run
// ComputeResidual after the start and after each update, because UpdateApproximation multiplies by
// the stored residual without recomputing it.
bool InitialApproximation(std::uint8_t n, const TMatrix& a, InversionState& state) {
    state.tolerance = Tolerance;
    state.identity = TMatrix{};
    const x87::Extended rowNorm = RowSumNorm(n, a);
    const x87::Extended columnNorm = ColumnSumNorm(n, a);
    ExtendedToReal48(rowNorm * columnNorm, state.normProduct);
    // The null test and the divisions use the product as rounded to Real48, not the extended
    // value.
    const x87::Extended t = Real48ToExtended(state.normProduct);
    if (t <= NullThreshold) {
        return false;
    }
    // Reached only with t above the threshold, so no division by zero occurs.
    for (int i = 1; i <= n; ++i) {
        state.identity(i, i) = Real48One;
        ExtendedToReal48(Real48ToExtended(a(i, i)) / t, state.x(i, i));
        for (int j = i + 1; j <= n; ++j) {
            ExtendedToReal48(Real48ToExtended(a(j, i)) / t, state.x(i, j));
            ExtendedToReal48(Real48ToExtended(a(i, j)) / t, state.x(j, i));
        }
    }
    return true;
}

void ComputeResidual(std::uint8_t n, const TMatrix& a, InversionState& state) {
    TMatrix product;
    MultiplyMatrices(n, state.x, a, product);
    SubtractMatrices(n, state.identity, product, state.residual);
}

void UpdateApproximation(std::uint8_t n, InversionState& state) {
    TMatrix sum;
    AddMatrices(n, state.identity, state.residual, sum);
    TMatrix product;
    MultiplyMatrices(n, sum, state.x, product);
    // Assigned last, so an EOverflow from the multiplication leaves X as it was.
    state.x = product;
}

} // namespace invermat
