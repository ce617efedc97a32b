#pragma once

#include "matrix/matrix.h"

#include <array>
#include <cstdint>

namespace invermat {

// The leading n x n block of a matrix widened once, in the same row-by-row
// layout, so that a product widens each operand element once rather than
// once per term. Elements outside the block are left unset.
struct WideMatrix {
    std::array<long double, MaxOrder * MaxOrder> elements;

    long double operator()(int i, int j) const { return elements[(i - 1) * MaxOrder + (j - 1)]; }
};

WideMatrix WidenBlock(std::uint8_t n, const TMatrix& a);

} // namespace invermat
