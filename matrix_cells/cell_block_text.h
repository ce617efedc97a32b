// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix_cells/cell_texts.h"

#include <optional>
#include <string>
#include <string_view>

namespace invermat {

// A rectangle of cells, column first, from 0, its corners included.
struct CellRange {
    int left;
    int top;
    int right;
    int bottom;

    friend bool operator==(const CellRange&, const CellRange&) = default;
};

// The block's texts as spreadsheets put them on the clipboard: rows parted by
// line breaks, the cells of a row by tabs, every text exactly as stored.
std::string CopyBlock(const CellTexts& cells, const CellRange& block);

// Writes the texts of a clipboard text from cell (column, row) on, as far as
// a grid of columns x rows reaches. The text's rows are parted by "\n",
// "\r\n" or "\r" alike, and the line break that ends the last row starts no
// row of its own; its cells are parted by tabs, and kept as they are. Returns
// the cells written, nothing for an empty text. Reads the text once and keeps
// nothing that falls outside the grid, however long the text.
std::optional<CellRange> PasteBlock(CellTexts& cells, std::string_view text, int column, int row,
                                    int columns, int rows);

// The text of a clipboard text that holds one cell, as a spreadsheet copies a single cell: the
// text without the line break that ends it. Nothing for a text of several cells, which goes
// into the grid as a block even from an open editor.
std::optional<std::string_view> SingleCellText(std::string_view text);

} // namespace invermat
