// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/extended.h"
#include "matrix/matrix.h"
#include "matrix/real48_double.h"
#include "matrix/real48_multiply_add.h"

#include <array>
#include <cstdint>

namespace invermat {

// An element as the product's inner loop takes it: on the x87 unit a double, which holds the
// six-byte value exactly and loads into a register in one step; in software the fields.
#if EXTENDED_SOFTWARE
using WideElement = UnpackedReal48;

inline WideElement WidenElement(Real48 value) {
    return Unpack(value);
}
#else
using WideElement = double;

inline WideElement WidenElement(Real48 value) {
    return Real48ToDouble(value);
}
#endif

// The leading n x n block of a matrix unpacked once, in the same row-by-row
// layout, so that a product unpacks each operand element once rather than
// once per term. Elements outside the block are left unset.
struct WideMatrix {
    std::array<WideElement, MaxOrder * MaxOrder> elements;

    const WideElement& operator()(int i, int j) const {
        return elements[(i - 1) * MaxOrder + (j - 1)];
    }
};

WideMatrix WidenBlock(std::uint8_t n, const TMatrix& a);

} // namespace invermat
