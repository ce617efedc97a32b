// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix/real48.h"

#include <array>
#include <cstdint>

namespace invermat {

inline constexpr int MaxOrder = 20;

// 20 x 20 six-byte reals, row by row; element access is 1-based.
struct TMatrix {
    std::array<Real48, MaxOrder * MaxOrder> elements{};

    Real48& operator()(int i, int j) { return elements[(i - 1) * MaxOrder + (j - 1)]; }
    const Real48& operator()(int i, int j) const { return elements[(i - 1) * MaxOrder + (j - 1)]; }

    friend bool operator==(const TMatrix&, const TMatrix&) = default;
};

// Operands are taken by value so that c may be one of them. Only the leading
// n x n block of c is written.
void AddMatrices(std::uint8_t n, TMatrix a, TMatrix b, TMatrix& c);
void SubtractMatrices(std::uint8_t n, TMatrix a, TMatrix b, TMatrix& c);
void MultiplyMatrices(std::uint8_t n, TMatrix a, TMatrix b, TMatrix& c);

// Infinity norm and 1-norm, each a six-byte value handed back widened.
x87::Extended RowSumNorm(std::uint8_t n, const TMatrix& a);
x87::Extended ColumnSumNorm(std::uint8_t n, const TMatrix& a);

} // namespace invermat
