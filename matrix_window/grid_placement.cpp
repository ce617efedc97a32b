// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/grid_placement.h"

#include "matrix_window/string_grid.h"

namespace invermat {

// Sizes and places an n by n grid of square cells before showing it; the form size is only
// returned, and no window is resized here.
QSize PlaceGrid(StringGrid& grid, std::uint8_t n, const GridLayout& layout) {
    grid.SetRowCount(n);
    grid.SetColCount(n);
    grid.SetDefaultColWidth(layout.cellSize);
    grid.SetDefaultRowHeight(layout.cellSize);
    grid.move(layout.gridLeft, layout.gridTop);
    grid.resize(layout.gridSide, layout.gridSide);
    grid.setVisible(true);
    return {layout.formWidth, layout.formHeight};
}

} // namespace invermat
