// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/extended.h"
#include "matrix/matrix.h"
#include "matrix/real48.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace invermat {

enum class GridInversion { Inverted, NonNumeric, NullMatrix, SingularMatrix };

// What one Inversion read, computed and wrote, for the convergence view: kept as it went, so that
// a failure that ends the command leaves what came before it.
struct InversionRecord {
    bool done = false; // an Inversion has run
    int n = 0;
    char separator = '.';
    // The n x n texts as read and as written, row by row.
    std::vector<std::string> cells;
    std::vector<std::string> written;
    // None when a failure ended the command; failure is then its text.
    std::optional<GridInversion> result;
    std::string failure;
    TMatrix a;
    // ‖A‖∞, ‖A‖₁ and their product t, as the first approximation X0 = Aᵀ / t forms them;
    // scaled once t is formed.
    bool scaled = false;
    x87::Extended rowNorm;
    x87::Extended columnNorm;
    Real48 normProduct;
    // IterativeInverse's own: the residual norm before the first step and after each.
    std::vector<Real48> norms;
    // The inverse, for Inverted.
    TMatrix x;
};

} // namespace invermat
