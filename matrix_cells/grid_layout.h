// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace invermat {

// Where the window and its grid stand for an order, in absolute pixels that
// no screen scale changes.
struct GridLayout {
    int formWidth; // the window's outer size, frame included
    int formHeight;
    int gridLeft; // from the window's inside top-left corner
    int gridTop;
    int gridSide; // the grid is square, its frame included
    int cellSize; // a cell without the grid line after it
    int lineWidth;

    friend bool operator==(const GridLayout&, const GridLayout&) = default;
};

// The layout of order n; the first layout of a run makes the grid 9 pixels larger.
GridLayout LayoutFor(std::uint8_t n, bool firstLayout);

} // namespace invermat
