// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/cell_block_text.h"

#include <QRegularExpression>

namespace invermat {

// Turns a block of cell texts into one text and back, with tabs between cells and line breaks
// between rows. Nothing is quoted, so a tab or line break inside a cell comes back as a cell
// border.
QString BlockToText(const CellBlock& block) {
    QStringList rows;
    for (const QStringList& row : block) {
        rows << row.join(u'\t');
    }
    return rows.join(u'\n');
}

CellBlock TextToBlock(const QString& text) {
    // "\r\n" stands first, or it would count as two breaks and add an empty row.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList rows = text.split(lineBreak);
    // One last empty row goes, so "a\n" is one row; an empty text keeps its single empty cell.
    if (rows.size() > 1 && rows.last().isEmpty()) {
        rows.removeLast();
    }
    CellBlock block;
    for (const QString& row : rows) {
        block.push_back(row.split(u'\t'));
    }
    return block;
}

} // namespace invermat
