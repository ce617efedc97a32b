// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/cell_block_text.h"

#include <algorithm>

namespace invermat {

// Turns a rectangle of cells into tab- and newline-separated text and reads such text back.
// PasteBlock cuts the text at each delimiter, with r and c counting rows and columns from the
// target cell. SingleCellText applies the same line-break rules to tell a lone cell from a block.
std::string CopyBlock(const CellTexts& cells, const CellRange& block) {
    std::string text;
    for (int row = block.top; row <= block.bottom; ++row) {
        if (row > block.top) {
            text += '\n';
        }
        for (int column = block.left; column <= block.right; ++column) {
            if (column > block.left) {
                text += '\t';
            }
            text += cells.Cell(column, row);
        }
    }
    return text;
}

std::optional<CellRange> PasteBlock(CellTexts& cells, std::string_view text, int column, int row,
                                    int columns, int rows) {
    if (text.empty()) {
        return std::nullopt;
    }
    const int roomRight = columns - column;
    const int roomDown = rows - row;
    int r = 0;
    int c = 0;
    int widest = 0;
    std::size_t start = 0;
    while (r < roomDown) {
        // Without a further delimiter the search gives npos, the largest size_t, which min turns
        // into the end of the text.
        const std::size_t end = std::min(text.find_first_of("\t\r\n", start), text.size());
        // Cells right of the grid are still scanned, though not stored, so that the next line
        // break is found.
        if (c < roomRight) {
            cells.SetCell(column + c, row + r, std::string(text.substr(start, end - start)));
            widest = std::max(widest, c + 1);
        }
        if (end == text.size()) {
            ++r;
            break;
        }
        start = end + 1;
        if (text[end] == '\t') {
            ++c;
            continue;
        }
        // Takes "\r\n" as one break; otherwise the "\n" would add an empty row.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
        ++r;
        c = 0;
        // "a\tb\n" pasted at column 2, row 1 ends here with r = 1 and covers columns 2 to 3 of row
        // 1 only.
        if (start == text.size()) {
            break;
        }
    }
    // Happens when the start cell leaves no room below or to the right.
    if (r == 0 || widest == 0) {
        return std::nullopt;
    }
    // Rows may differ in length; the range takes the width of the widest one, clipped to the grid.
    return CellRange{column, row, column + widest - 1, row + std::min(r, roomDown) - 1};
}

std::optional<std::string_view> SingleCellText(std::string_view text) {
    const std::size_t end = text.find_first_of("\t\r\n");
    if (end == std::string_view::npos) {
        return text;
    }
    if (text[end] == '\t') {
        return std::nullopt;
    }
    std::size_t rest = end + 1;
    if (text[end] == '\r' && rest < text.size() && text[rest] == '\n') {
        ++rest;
    }
    if (rest != text.size()) {
        return std::nullopt;
    }
    return text.substr(0, end);
}

} // namespace invermat
