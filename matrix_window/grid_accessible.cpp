// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/grid_accessible.h"

#include "matrix_window/string_grid.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <map>
#include <utility>

namespace invermat {

namespace {

// A child of the table at a row and a column of the grid, where -1 stands for
// the headers' row or column: a cell, a header, or the corner.
class GridChild : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Keeps a place and not a model index, so the object outlives changes of the counts. Nothing
    // is checked here; the other methods ask isValid where it matters.
    GridChild(QTableView* view, int row, int column) : view_(view), row_(row), column_(column) {}

    // Only the upper bounds are tested, so headers and the corner, at -1, are valid while the
    // table exists. With 3 rows shown, a child at row 3 is invalid, and it becomes valid again
    // once a fourth row is shown.
    bool isValid() const override {
        return view_ != nullptr && row_ < view_->model()->rowCount() &&
               column_ < view_->model()->columnCount();
    }
    // No QObject stands behind a cell, so Qt cannot find this interface by object; GridAccessible
    // keeps it by its registered id instead.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_.data());
    }

    QAccessibleInterface* child(int index) const override {
        return index == 0 ? Editor() : nullptr;
    }
    int childCount() const override { return Editor() != nullptr ? 1 : 0; }
    // Comparing pointers is enough, as Qt keeps one interface for each widget and returns the same
    // one at each query.
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child == Editor() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* editor = Editor();
        return editor != nullptr && editor->rect().contains(x, y) ? editor : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        QAccessibleInterface* editor = Editor();
        return editor != nullptr && editor->state().focused ? editor : nullptr;
    }

    // A cell is named by its text, an empty one by its place, as its editor is; its place is
    // its description.
    QString text(QAccessible::Text type) const override {
        if (!isValid() || (type != QAccessible::Name && type != QAccessible::Description)) {
            return {};
        }
        if (IsCell()) {
            const QString place = QStringLiteral("Ligne %1, colonne %2").arg(row_ + 1).arg(column_ + 1);
            const QString text = Index().data().toString();
            return type == QAccessible::Description || text.isEmpty() ? place : text;
        }
        if (type != QAccessible::Name) {
            return {};
        }
        // One of the two is -1 for a header, so the larger is the section: row -1 and column 4 ask
        // for the horizontal header 4.
        return IsCorner()
                   ? QString()
                   : view_->model()->headerData(std::max(row_, column_), Orientation()).toString();
    }
    // Whatever kind of text is named, the cell's content is what changes, and it goes through the
    // model as an edit does. Headers ignore the call.
    void setText(QAccessible::Text, const QString& text) override {
        if (isValid() && IsCell()) {
            view_->model()->setData(Index(), text);
        }
    }

    QRect rect() const override {
        if (!isValid() || !IsCell()) {
            return {};
        }
        // visualRect is in the viewport's coordinates, while accessibility works in those of the
        // screen.
        const QRect cell = view_->visualRect(Index());
        return {view_->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
    }

    QAccessible::Role role() const override {
        if (IsCell()) {
            return QAccessible::Cell;
        }
        if (IsCorner()) {
            return QAccessible::Pane;
        }
        return Orientation() == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }

    // As Qt states a table view's cells, and editable besides; a cell is
    // focused while it is the current one, which it is only while the grid
    // has the focus.
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            return state;
        }
        if (!IsCell()) {
            state.invisible = true; // the grid shows no headers
            return state;
        }
        // A cell scrolled out of the view's rectangle on the screen counts as invisible, though it
        // is still a valid child.
        const QRect shown(view_->mapToGlobal(QPoint(0, 0)), view_->size());
        state.invisible = !shown.intersects(rect());
        state.selected = isSelected();
        state.focused = view_->currentIndex() == Index();
        const Qt::ItemFlags flags = Index().flags();
        state.selectable = state.focusable = flags.testFlag(Qt::ItemIsSelectable);
        state.editable = flags.testFlag(Qt::ItemIsEditable);
        return state;
    }

    // The cast to the second base matters: its address differs from that of the first, and the
    // caller reads the returned void pointer as exactly that interface.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface && IsCell()) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return nullptr;
    }

    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        return {TableChild(-1, column_)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {TableChild(row_, -1)}; }
    int columnIndex() const override { return isValid() ? column_ : -1; }
    int rowIndex() const override { return isValid() ? row_ : -1; }
    bool isSelected() const override {
        return isValid() && IsCell() && view_->selectionModel()->isSelected(Index());
    }
    QAccessibleInterface* table() const override { return parent(); }

    int Row() const { return row_; }
    int Column() const { return column_; }
    const QTableView* View() const { return view_.data(); }

private:
    bool IsCell() const { return row_ >= 0 && column_ >= 0; }
    bool IsCorner() const { return row_ < 0 && column_ < 0; }
    Qt::Orientation Orientation() const { return row_ < 0 ? Qt::Horizontal : Qt::Vertical; }
    QModelIndex Index() const { return view_->model()->index(row_, column_); }

    // Inverts the numbering of GridAccessible::child, where the headers take the first row and
    // column. With 3 columns the width is 4, so row 1, column 2 is child 2 * 4 + 3 = 11. Going
    // through the table returns the one registered object for that place instead of a second one.
    QAccessibleInterface* TableChild(int row, int column) const {
        QAccessibleInterface* table = parent();
        const int width = view_->model()->columnCount() + 1;
        return table != nullptr ? table->child((row + 1) * width + column + 1) : nullptr;
    }

    // The cell's open editor, if it has one.
    QAccessibleInterface* Editor() const {
        if (!isValid() || !IsCell()) {
            return nullptr;
        }
        // indexWidget also finds the editor that the view has opened for an index, not just
        // widgets set on it by hand.
        QWidget* editor = view_->indexWidget(Index());
        return editor != nullptr ? QAccessible::queryAccessibleInterface(editor) : nullptr;
    }

    // Becomes null when the table is destroyed, which isValid then reports; a client may still
    // hold this child at that time.
    QPointer<QTableView> view_;
    int row_;
    int column_;
};

// Shows the grid as a rectangle of children one row and one column larger than the model, for the
// headers and the corner. A child is made when first asked for, registered with Qt and then
// reused, so a client sees the same object for the same place. Counts, selection and current cell
// are read from the view at each call and never stored.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}

    // Registered children have no QObject whose end would remove them, so they are deleted here by
    // id.
    ~GridAccessible() override {
        for (const auto& [place, id] : children_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // A grid of 3 x 3 has 16 children: 9 cells, 6 headers and the corner.
    int childCount() const override { return (rowCount() + 1) * (columnCount() + 1); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        const int width = columnCount() + 1;
        // Taking 1 off each part puts the headers at -1: with a width of 4, index 0 is the corner,
        // 3 the header of column 2, and 5 the cell at row 0, column 0.
        return ChildAt(index / width - 1, index % width - 1);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The dynamic cast turns away null and interfaces of other kinds, such as an editor's,
        // which is a child of its cell and not of the table.
        const auto* place = dynamic_cast<const GridChild*>(child);
        if (place == nullptr || place->View() != View() || !child->isValid()) {
            return -1;
        }
        return (place->Row() + 1) * (columnCount() + 1) + place->Column() + 1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // A point on the screen is first brought into the viewport, where indexAt counts; a point
        // on no cell gives null.
        const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    // The open editor while it has the focus, else the current cell.
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = View()->currentIndex();
        if (!current.isValid()) {
            return nullptr;
        }
        QAccessibleInterface* cell = cellAt(current.row(), current.column());
        // The cell returns its editor here only if that editor has the focus.
        QAccessibleInterface* editor = cell->focusChild();
        return editor != nullptr ? editor : cell;
    }

    QAccessibleInterface* cellAt(int row, int column) const override {
        // Stricter than child: -1 is refused, so this gives cells and never a header or the
        // corner.
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
            return nullptr;
        }
        return ChildAt(row, column);
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override {
        return View()->model()->headerData(column, Qt::Horizontal).toString();
    }
    QString rowDescription(int row) const override {
        return View()->model()->headerData(row, Qt::Vertical).toString();
    }
    int columnCount() const override { return View()->model()->columnCount(); }
    int rowCount() const override { return View()->model()->rowCount(); }

    int selectedCellCount() const override { return static_cast<int>(Selected().size()); }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : Selected()) {
            cells << cellAt(index.row(), index.column());
        }
        return cells;
    }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        // The selection model lists only columns selected in full; a block that covers part of a
        // column adds none. The same holds for the rows below.
        for (const QModelIndex& index : View()->selectionModel()->selectedColumns()) {
            columns << index.column();
        }
        return columns;
    }
    QList<int> selectedRows() const override {
        QList<int> rows;
        for (const QModelIndex& index : View()->selectionModel()->selectedRows()) {
            rows << index.row();
        }
        return rows;
    }
    bool isColumnSelected(int column) const override {
        return View()->selectionModel()->isColumnSelected(column);
    }
    bool isRowSelected(int row) const override {
        return View()->selectionModel()->isRowSelected(row);
    }
    // The grid selects one block: a row or a column replaces the selection.
    bool selectRow(int row) override {
        return Select(row, 0, row, columnCount() - 1, QItemSelectionModel::ClearAndSelect);
    }
    bool selectColumn(int column) override {
        return Select(0, column, rowCount() - 1, column, QItemSelectionModel::ClearAndSelect);
    }
    bool unselectRow(int row) override {
        // Takes only this row's cells out of the selection and leaves the others selected.
        return Select(row, 0, row, columnCount() - 1, QItemSelectionModel::Deselect);
    }
    bool unselectColumn(int column) override {
        return Select(0, column, rowCount() - 1, column, QItemSelectionModel::Deselect);
    }
    // Children are kept by their place, which a change of the counts leaves as it is.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QTableView* View() const { return static_cast<QTableView*>(widget()); }
    QModelIndexList Selected() const { return View()->selectionModel()->selectedIndexes(); }

    bool Select(int top, int left, int bottom, int right, QItemSelectionModel::SelectionFlags how) {
        const QAbstractItemModel& model = *View()->model();
        const QModelIndex from = model.index(top, left);
        const QModelIndex to = model.index(bottom, right);
        // The model gives an invalid index for a place beyond its counts; the selection then stays
        // as it was and the client is told false.
        if (!from.isValid() || !to.isValid()) {
            return false;
        }
        View()->selectionModel()->select(QItemSelection(from, to), how);
        return true;
    }

    // The place is not checked here, so callers must do so. A known child is returned even if the
    // counts were smaller in between, which keeps its identity for clients.
    QAccessibleInterface* ChildAt(int row, int column) const {
        const auto place = std::make_pair(row, column);
        if (const auto known = children_.find(place); known != children_.end()) {
            return QAccessible::accessibleInterface(known->second);
        }
        auto* child = new GridChild(View(), row, column);
        // Registering hands the child to Qt, which finds it again by this id; from then on it must
        // be removed through the id, as the destructor does.
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(child);
        children_.emplace(place, id);
        return child;
    }

    // Mutable because children are made during const queries. The key is row, then column, with -1
    // for headers.
    mutable std::map<std::pair<int, int>, QAccessible::Id> children_;
};

// The open editor of a cell: a line of editable text, as Qt shows any line edit, but whose
// parent is its cell rather than the view's viewport (an unnamed pane between the table and
// its cells), so that a reader finds the editor inside the cell it edits.
class CellEditorAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    // The grid is held weakly, so parent falls back to the widget's usual parent once the grid is
    // gone.
    CellEditorAccessible(QLineEdit* editor, StringGrid* grid)
        : QAccessibleWidget(editor, QAccessible::EditableText), grid_(grid) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // The cell whose editor this is, while the view keeps it open.
    QAccessibleInterface* parent() const override {
        const QModelIndex index = grid_ != nullptr ? grid_->currentIndex() : QModelIndex();
        // An editor is matched against the current cell only. If the current cell is another one,
        // or its editor has closed, Qt's usual parent is given below.
        if (index.isValid() && grid_->indexWidget(index) == widget()) {
            QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid_.data());
            if (table != nullptr && table->tableInterface() != nullptr) {
                return table->tableInterface()->cellAt(index.row(), index.column());
            }
        }
        return QAccessibleWidget::parent();
    }

    QString text(QAccessible::Text type) const override {
        // The content is the value; the name comes from the base class, which reads the accessible
        // name that CellDelegate::createEditor has set.
        if (type == QAccessible::Value) {
            return Line()->text();
        }
        return QAccessibleWidget::text(type);
    }
    void setText(QAccessible::Text type, const QString& text) override {
        if (type == QAccessible::Value) {
            Line()->setText(text);
        } else {
            QAccessibleWidget::setText(type, text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Line()->isReadOnly();
        state.readOnly = Line()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // QAccessibleTextInterface, over the line edit's own text, caret and selection.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && Line()->hasSelectedText()) {
            *startOffset = Line()->selectionStart();
            *endOffset = *startOffset + Line()->selectionLength();
        }
    }
    int selectionCount() const override { return Line()->hasSelectedText() ? 1 : 0; }
    // A line edit holds a single selection, so adding one replaces it.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            Line()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            // The line edit wants a length where the interface gives an end: offsets 1 and 4
            // select 3 characters from position 1.
            Line()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    int cursorPosition() const override { return Line()->cursorPosition(); }
    void setCursorPosition(int position) override { Line()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        const QString all = Line()->text();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
        // The end is clamped from the start upwards, so reversed offsets give an empty text and
        // not a negative length. For "12,5", offsets 1 and 9 become 1 and 4 and give "2,5".
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Line()->text().size()); }
    // Where a character is drawn, from the font's advances after the text's margins.
    QRect characterRect(int offset) const override {
        const QString all = Line()->text();
        if (offset < 0 || offset >= all.size()) {
            return {};
        }
        const QFontMetrics metrics(Line()->font());
        const QMargins margins = Line()->textMargins();
        // The 2 here and the 1 below are the insets that cell_delegate.cpp calls
        // LineEditLeftMargin and LineEditTopMargin, which createEditor subtracts from the margins;
        // they must change together. With a text margin of 3, the left margin is 1 and the first
        // character starts at 3.
        const int x = margins.left() + 2 + metrics.horizontalAdvance(all.left(offset));
        const QRect local(x, margins.top() + 1, metrics.horizontalAdvance(all.at(offset)), metrics.height());
        return {Line()->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Line()->cursorPositionAt(Line()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    // QAccessibleEditableTextInterface.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    // An insertion replaces an empty range, so it shares the clamping and the caret's move.
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        QString all = Line()->text();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
        Line()->setText(all.replace(startOffset, endOffset - startOffset, text));
        // setText leaves the caret at the end, so it is placed afterwards, just behind the new
        // text. Replacing 1 to 3 of "12,5" with "34" gives "134,5" and the caret at 3.
        Line()->setCursorPosition(startOffset + static_cast<int>(text.size()));
    }

private:
    QLineEdit* Line() const { return static_cast<QLineEdit*>(widget()); }

    QPointer<StringGrid> grid_;
};

// The string grid whose viewport holds `editor`, if it is a cell's editor.
StringGrid* GridOfEditor(QLineEdit* editor) {
    // An item view makes its editors children of its viewport, so the grid is two parents up.
    QWidget* viewport = editor->parentWidget();
    auto* grid = viewport != nullptr ? qobject_cast<StringGrid*>(viewport->parentWidget()) : nullptr;
    // A line edit placed in some other child widget of the grid is not a cell's editor and gives
    // null.
    return grid != nullptr && grid->viewport() == viewport ? grid : nullptr;
}

} // namespace

// Qt calls a factory with the object's class name and then those of its base classes until one
// answers. Comparing the name therefore answers at exactly one level, and null leaves the object
// to the other factories and Qt's own. Qt owns the interface returned.
QAccessibleInterface* GridAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(StringGrid::staticMetaObject.className())) {
        if (auto* grid = qobject_cast<StringGrid*>(object)) {
            return new GridAccessible(grid);
        }
    }
    if (className == QLatin1String(QLineEdit::staticMetaObject.className())) {
        if (auto* editor = qobject_cast<QLineEdit*>(object)) {
            // Line edits outside a grid fall through to null and keep Qt's own interface.
            if (StringGrid* grid = GridOfEditor(editor)) {
                return new CellEditorAccessible(editor, grid);
            }
        }
    }
    return nullptr;
}

} // namespace invermat
