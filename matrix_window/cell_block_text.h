// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace invermat {

// A block of cell texts as spreadsheets put it on the clipboard: rows ended by
// line breaks, the cells of a row parted by tabs.
using CellBlock = std::vector<QStringList>;

QString BlockToText(const CellBlock& block);

// Reads "\n", "\r\n" and "\r" alike; the line break that ends the last row
// starts no row of its own. Texts are kept as they are.
CellBlock TextToBlock(const QString& text);

} // namespace invermat
