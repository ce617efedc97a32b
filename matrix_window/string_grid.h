// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix_window/cell_text_model.h"

#include <QPersistentModelIndex>
#include <QTableView>
#include <QTimer>
#include <utility>

class QAction;

namespace invermat {

// A grid of editable cell texts without fixed rows or columns. Its texts live
// in a store of their own, so changing the counts discards none. It copies and
// pastes blocks of cells as spreadsheets do.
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

    // Where the grid is too short for its rows, the vertical scroll bar takes
    // width from the cells; the grid widens by as much as the room to its
    // right and below allows, so that no column is left to scroll for it. And
    // the same downward for the horizontal bar.
    void MakeRoomForScrollBars(QSize room);

    QString Cell(int column, int row) const { return cells_.cell(column, row); }
    void SetCell(int column, int row, const QString& text) { cells_.setCell(column, row, text); }

    // The program's commands work on the store of texts itself.
    const CellTexts& Texts() const { return cells_.texts(); }
    template <class Change> decltype(auto) ChangeTexts(Change&& change) {
        return cells_.changeTexts(std::forward<Change>(change));
    }

    // The selected block as rows of tab-parted texts, exactly as shown.
    void CopySelection();
    // The clipboard's texts parted by tabs and line breaks, from the current
    // cell on, as far as the grid's rows and columns reach.
    void Paste();
    void PasteText(const QString& text);
    // Empties the selected cells.
    void ClearSelection();

    using QTableView::edit;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QAction* AddAction(const QString& text, const QKeySequence& keys, void (StringGrid::*slot)());
    void FocusChanged(QWidget* now);
    void ShowToolTip(const QHelpEvent& event);
    QColor GridLineColour() const;

    CellTextModel cells_;
    // The current cell while the focus is elsewhere.
    QPersistentModelIndex away_;
    // A click on the current cell opens its editor unless a double click or a key comes first.
    bool pressedOnCurrent_ = false;
    QTimer clickEdit_;
};

} // namespace invermat
