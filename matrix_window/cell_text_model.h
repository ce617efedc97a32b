// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>

namespace invermat {

// Cell texts of a string grid: a fixed 20 x 20 store, of which the model shows
// the leading rows x columns. Texts outside that window stay stored, so
// shrinking and growing the grid loses none.
class CellTextModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int StoreSide = 20;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Counts are clamped to 1..StoreSide.
    void setRowCount(int rows);
    void setColumnCount(int columns);

    // Addressed column first, from 0, anywhere in the store; std::out_of_range
    // beyond it.
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

private:
    static std::size_t Slot(int column, int row);

    std::array<QString, StoreSide * StoreSide> texts_;
    int rows_ = 1;
    int columns_ = 1;
};

} // namespace invermat
