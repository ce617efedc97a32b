// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/cell_texts.h"

#include <stdexcept>

namespace invermat {

// Keeps the texts in one row-by-row array. Both accessors go through this check of each
// coordinate, since column Side of row 0 would otherwise land on column 0 of row 1.
std::size_t CellTexts::Slot(int column, int row) {
    if (column < 0 || column >= Side || row < 0 || row >= Side) {
        throw std::out_of_range("cell outside the grid's store");
    }
    return static_cast<std::size_t>(row * Side + column);
}

const std::string& CellTexts::Cell(int column, int row) const {
    return texts_[Slot(column, row)];
}

void CellTexts::SetCell(int column, int row, std::string text) {
    texts_[Slot(column, row)] = std::move(text);
}

} // namespace invermat
