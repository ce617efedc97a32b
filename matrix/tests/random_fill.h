// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix/matrix.h"

#include <cstdint>

namespace invermat::testing {

// The window's generator from its start state: S := S * 134775813 + 1 mod
// 2^32, a draw from 0 to 39 is the high half of S * 40, and an element is
// 20 minus the draw, row by row.
class RandomFill {
public:
    int Draw40() {
        state_ = state_ * 134775813u + 1u;
        return static_cast<int>((static_cast<std::uint64_t>(state_) * 40u) >> 32);
    }

    TMatrix Next(int n) {
        TMatrix m;
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                ExtendedToReal48(x87::Extended(20 - Draw40()), m(i, j));
            }
        }
        return m;
    }

private:
    std::uint32_t state_ = 0;
};

} // namespace invermat::testing
