#include "matrix_window/string_grid.h"

#include "matrix_window/grid_line_sizing.h"

#include <QHeaderView>

namespace invermat {

namespace {
constexpr int DesignedCellSize = 24;
}

StringGrid::StringGrid(QWidget* parent) : QTableView(parent) {
    setModel(&cells_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    SetDefaultColWidth(DesignedCellSize);
    SetDefaultRowHeight(DesignedCellSize);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    // Tab leaves the grid instead of walking its cells.
    setTabKeyNavigation(false);
    // Rows and columns take new sizes from the mouse, on their lines.
    new GridLineSizing(this);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked);
}

// Qt draws the grid line inside the section, so a section is one line wider than its cell.
int StringGrid::DefaultColWidth() const {
    return horizontalHeader()->defaultSectionSize() - GridLineWidth();
}

int StringGrid::DefaultRowHeight() const {
    return verticalHeader()->defaultSectionSize() - GridLineWidth();
}

void StringGrid::SetDefaultColWidth(int width) {
    horizontalHeader()->setDefaultSectionSize(width + GridLineWidth());
}

void StringGrid::SetDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height + GridLineWidth());
}

} // namespace invermat
