#pragma once

#include "extended/extended.h"
#include "matrix/matrix.h"
#include "matrix/real48_fast_narrowing.h"

#include <array>
#include <cstdint>

namespace invermat {

// The leading n x n block of a matrix unpacked once, in the same row-by-row
// layout, so that a product unpacks each operand element once rather than
// once per term. Elements outside the block are left unset.
struct WideMatrix {
    std::array<WideReal48, MaxOrder * MaxOrder> elements;

    x87::Extended operator()(int i, int j) const {
        return x87::Extended(elements[(i - 1) * MaxOrder + (j - 1)]);
    }
};

WideMatrix WidenBlock(std::uint8_t n, const TMatrix& a);

} // namespace invermat
