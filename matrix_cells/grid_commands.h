// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix_cells/cell_texts.h"
#include "matrix_cells/grid_layout.h"
#include "matrix_cells/inversion_record.h"

#include <cstdint>
#include <string>

namespace invermat {

// Whether an event of the order box lays the grid out: the first one does, and
// later ones only at a new order, so that a click or the focus entering the box
// keeps the texts the user typed.
bool OrderEventLaysOut(bool firstLayout, std::uint8_t order, int boxValue);

// Empties the n x n cells and gives the layout of order n; the grid stands
// where it puts it.
GridLayout ResizeGrid(CellTexts& cells, std::uint8_t n, bool firstLayout);

// Writes integers from -19 to 20 into the n x n cells, drawn from the
// program's generator.
void FillGridRandomly(CellTexts& cells, std::uint8_t n, char separator);

// Writes "0" into the n x n cells.
void ClearGrid(CellTexts& cells, std::uint8_t n);

// Reads the n x n cells, inverts, and writes the inverse back in fixed format.
// Cells that are not numbers are emptied and nothing is inverted. A number
// beyond the six-byte range throws EOverflow at its cell: the cells emptied
// before it stay empty.
GridInversion InvertGridMatrix(CellTexts& cells, std::uint8_t n, char separator);
// The same, and record holds what it read, computed and wrote, for the convergence view.
GridInversion InvertGridMatrix(CellTexts& cells, std::uint8_t n, char separator,
                               InversionRecord& record);

// The message shown for an inversion; empty once the inverse is written.
std::string MessageOf(GridInversion result);

} // namespace invermat
