// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix_cells/cell_texts.h"

#include <QAbstractTableModel>
#include <QString>
#include <utility>

namespace invermat {

// Cell texts of a string grid: the program's store of texts, of which the
// model shows the leading rows x columns.
class CellTextModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int StoreSide = CellTexts::Side;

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

    const CellTexts& texts() const { return texts_; }
    // Runs a command on the store; the cells shown are told of its changes,
    // also when it fails halfway.
    template <class Change> decltype(auto) changeTexts(Change&& change) {
        const ShownTextsChange shown{*this};
        return std::forward<Change>(change)(texts_);
    }

private:
    struct ShownTextsChange {
        CellTextModel& model;
        ~ShownTextsChange() { model.showTexts(); }
    };
    void showTexts();

    CellTexts texts_;
    int rows_ = 1;
    int columns_ = 1;
};

} // namespace invermat
