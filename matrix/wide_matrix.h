#pragma once

#include "matrix/matrix.h"

#include <array>
#include <cstdint>

namespace invermat {

// The leading n x n block of a matrix unpacked once, in the same row-by-row
// layout, so that a product unpacks each operand element once rather than
// once per term. Doubles hold the six-byte values exactly and load into the
// x87 registers in one step. Elements outside the block are left unset.
struct WideMatrix {
    std::array<double, MaxOrder * MaxOrder> elements;

    long double operator()(int i, int j) const { return elements[(i - 1) * MaxOrder + (j - 1)]; }
};

WideMatrix WidenBlock(std::uint8_t n, const TMatrix& a);

} // namespace invermat
