// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The matrix the iteration is timed on, and its number of update steps, shared by the timing
// programs so that their figures per step are of the same work.

#include "matrix/inverse.h"
#include "matrix/tests/random_fill.h"

#include <cstdint>
#include <vector>

namespace invermat::bench {

// The window's first random fill at order n.
inline TMatrix FirstFill(int n) {
    testing::RandomFill fill;
    return fill.Next(n);
}

inline int UpdateSteps(int n, const TMatrix& a) {
    TMatrix x;
    std::vector<Real48> norms;
    IterativeInverse(static_cast<std::uint8_t>(n), a, x, &norms);
    return static_cast<int>(norms.size()) - 1;
}

} // namespace invermat::bench
