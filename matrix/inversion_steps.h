// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/extended.h"
#include "matrix/matrix.h"

#include <cstdint>

// The steps of the Pan & Reif iteration, on the working state of one call.
namespace invermat {

// 1e-10 at extended precision, 0xD.BE6FECEBDEDD5BFp-37; only the null test uses it.
inline const x87::Extended NullThreshold = x87::Extended::FromBits(0x3FDD, 0xDBE6FECEBDEDD5BF);

struct InversionState {
    Real48 tolerance;
    Real48 normProduct;
    TMatrix identity;
    TMatrix x;
    TMatrix residual;
};

// Sets the tolerance and the identity, computes the norm product t and, unless
// a counts as null, X := transpose(a) / t. Returns false for a null matrix.
bool InitialApproximation(std::uint8_t n, const TMatrix& a, InversionState& state);

// Residual := Identity - X·A.
void ComputeResidual(std::uint8_t n, const TMatrix& a, InversionState& state);

// X := (Identity + Residual)·X.
void UpdateApproximation(std::uint8_t n, InversionState& state);

} // namespace invermat
