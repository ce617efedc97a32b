// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix/matrix.h"

#include <cstdint>
#include <vector>

namespace invermat {

enum class InversionOutcome { Inverted, NullMatrix, SingularMatrix };

// Pan & Reif iteration. x is meaningful only for Inverted, and then only its
// leading n x n block. When residualNorms is given it receives the residual
// norm before the first update step and after every step, in order.
InversionOutcome IterativeInverse(std::uint8_t n, TMatrix a, TMatrix& x,
                                  std::vector<Real48>* residualNorms = nullptr);

} // namespace invermat
