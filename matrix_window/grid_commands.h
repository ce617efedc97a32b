#pragma once

#include "matrix/matrix.h"

#include <cstdint>

namespace invermat {

// Lays form and grid out for order n and empties the grid's n x n cells.
void ResizeGrid(std::uint8_t n);

// Reads the n x n cells over a copy of entry, inverts, and writes the inverse
// back in fixed format or reports why it cannot.
void InvertGridMatrix(std::uint8_t n, TMatrix entry);

} // namespace invermat
