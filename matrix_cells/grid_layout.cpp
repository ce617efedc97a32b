// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/grid_layout.h"

#include <algorithm>

namespace invermat {

namespace {

constexpr int LineWidth = 1;
constexpr int CellSize = 50;
constexpr int GridLeft = 164;
constexpr int MinFormHeight = 364;
constexpr int FirstLayoutExtra = 9;

// An integer half rounded as the x87 rounds it by default: to nearest, a tie to
// the even neighbour. Exact in integers, as the quotient is in extended.
int RoundHalf(int twice) {
    const int half = twice / 2;
    return twice % 2 != 0 && half % 2 != 0 ? half + 1 : half;
}

} // namespace

GridLayout LayoutFor(std::uint8_t n, bool firstLayout) {
    const int pitch = 2 * LineWidth + CellSize;
    GridLayout layout{};
    layout.formWidth = pitch * n + 194;
    layout.formHeight = std::max(pitch * n + 50, MinFormHeight);
    layout.gridLeft = GridLeft;
    layout.gridTop = (layout.formHeight - pitch * n) / 2 - 15;
    // Round(3 n w / 2 + 5) + n h
    layout.gridSide = RoundHalf(3 * n * LineWidth + 10) + n * CellSize;
    if (firstLayout) {
        layout.gridSide += FirstLayoutExtra;
    }
    layout.cellSize = CellSize;
    layout.lineWidth = LineWidth;
    return layout;
}

} // namespace invermat
