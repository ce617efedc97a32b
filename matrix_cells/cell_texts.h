// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix/matrix.h"

#include <array>
#include <string>

namespace invermat {

// The texts of the grid's cells, in UTF-8: a fixed store as large as the
// largest matrix, addressed column first, from 0, as the grid addresses its
// cells. A grid shows the leading rows and columns; the texts beyond them stay
// stored, so shrinking and growing the grid loses none.
class CellTexts {
public:
    static constexpr int Side = MaxOrder;

    // std::out_of_range beyond the store.
    const std::string& Cell(int column, int row) const;
    void SetCell(int column, int row, std::string text);

private:
    static std::size_t Slot(int column, int row);

    std::array<std::string, Side * Side> texts_;
};

} // namespace invermat
