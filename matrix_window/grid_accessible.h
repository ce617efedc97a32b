// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace invermat {

// What screen readers see of the string grid: a table, laid out as Qt lays out
// any table view's (the corner, the row of column headers, then each row led by
// its header, the headers hidden), whose cells are named by their texts (an
// empty one by its place, "Ligne 2, colonne 3"), and in which the open editor
// of a cell is that cell's child, whose parent is that cell, and, while it has
// the focus, the table's focused one. So a reader can follow what is typed: the
// editor's name, text and caret.
QAccessibleInterface* GridAccessibleFactory(const QString& className, QObject* object);

} // namespace invermat
