// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/cell_text_model.h"

#include <algorithm>

namespace invermat {

// A valid parent is a cell, and cells have no children, so both counts are 0 there; otherwise a
// view could take the table for a tree.
int CellTextModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int CellTextModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant CellTextModel::data(const QModelIndex& index, int role) const {
    // Stops an index of another model or one past the current counts, so what reaches cell() lies
    // inside the store.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell(index.column(), index.row());
    case Qt::TextAlignmentRole:
        // The text starts at the cell's top-left corner and is clipped by it.
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
    default:
        return {};
    }
}

bool CellTextModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return false;
    }
    // setCell() emits dataChanged itself, so nothing is emitted here.
    setCell(index.column(), index.row(), value.toString());
    return true;
}

Qt::ItemFlags CellTextModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

void CellTextModel::setRowCount(int rows) {
    // Only the shown count changes: the store keeps the texts of rows cut off, and they show again
    // when the count grows.
    rows = std::clamp(rows, 1, StoreSide);
    if (rows > rows_) {
        // The range includes both ends: going from 3 rows to 5 inserts rows 3 to 4. rows_ must
        // change between the begin and end calls, which tell the views of the old and the new
        // state.
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
}

void CellTextModel::setColumnCount(int columns) {
    columns = std::clamp(columns, 1, StoreSide);
    if (columns > columns_) {
        beginInsertColumns({}, columns_, columns - 1);
        columns_ = columns;
        endInsertColumns();
    } else if (columns < columns_) {
        beginRemoveColumns({}, columns, columns_ - 1);
        columns_ = columns;
        endRemoveColumns();
    }
}

QString CellTextModel::cell(int column, int row) const {
    return QString::fromStdString(texts_.Cell(column, row));
}

void CellTextModel::setCell(int column, int row, const QString& value) {
    texts_.SetCell(column, row, value.toStdString());
    // A cell outside the shown block is stored silently, since the model has no index for it.
    if (row < rows_ && column < columns_) {
        const QModelIndex changed = index(row, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    }
}

void CellTextModel::showTexts() {
    // Both counts are at least 1, so the two corners exist.
    emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1), {Qt::DisplayRole, Qt::EditRole});
}

} // namespace invermat
