// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix_cells/grid_layout.h"

#include <QSize>

namespace invermat {

class StringGrid;

// Gives the grid the counts, cell sizes, place and side of an order's layout,
// and shows it. Returns the window's outer size for that layout.
QSize PlaceGrid(StringGrid& grid, std::uint8_t n, const GridLayout& layout);

} // namespace invermat
