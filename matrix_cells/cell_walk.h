// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace invermat {

// Visits the elements (i, j) of an order-n block row by row, each row column by
// column: the order in which every command reads and writes the cells.
template <class Visit> void ForEachCell(int n, Visit visit) {
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            visit(i, j);
        }
    }
}

} // namespace invermat
