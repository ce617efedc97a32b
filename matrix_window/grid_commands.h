// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <cstdint>

namespace invermat {

class StringGrid;

// Lays the grid out for order n and empties its n x n cells. The first layout
// of a run makes the grid 9 pixels larger. Returns the window's outer size for
// that order; the grid stands where that size puts it.
QSize ResizeGrid(StringGrid& grid, std::uint8_t n, bool firstLayout);

// Writes integers from -19 to 20 into the n x n cells, drawn from the
// program's generator.
void FillGridRandomly(StringGrid& grid, std::uint8_t n, char separator);

// Writes "0" into the n x n cells.
void ClearGrid(StringGrid& grid, std::uint8_t n);

enum class GridInversion { Inverted, NonNumeric, NullMatrix, SingularMatrix };

// Reads the n x n cells, inverts, and writes the inverse back in fixed format.
// Cells that are not numbers are emptied and nothing is inverted.
GridInversion InvertGridMatrix(StringGrid& grid, std::uint8_t n, char separator);

// The message the window shows for an inversion; empty once the inverse is written.
QString MessageOf(GridInversion result);

} // namespace invermat
