#pragma once

#include "matrix_window/cell_text_model.h"

#include <QTableView>

namespace invermat {

// A grid of editable cell texts without fixed rows or columns. Its texts live
// in a store of their own, so changing the counts discards none.
class StringGrid : public QTableView {
    Q_OBJECT

public:
    explicit StringGrid(QWidget* parent = nullptr);

    int GridLineWidth() const { return 1; }

    int RowCount() const { return cells_.rowCount(); }
    int ColCount() const { return cells_.columnCount(); }
    void SetRowCount(int rows) { cells_.setRowCount(rows); }
    void SetColCount(int columns) { cells_.setColumnCount(columns); }

    // Cell sizes without the grid line that follows each cell.
    int DefaultColWidth() const;
    int DefaultRowHeight() const;
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);

    QString Cell(int column, int row) const { return cells_.cell(column, row); }
    void SetCell(int column, int row, const QString& text) { cells_.setCell(column, row, text); }

private:
    CellTextModel cells_;
};

} // namespace invermat
