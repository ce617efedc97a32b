// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/grid_line_sizing.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace invermat {

namespace {

// How far from a grid line the pointer may be to take it.
constexpr int Grip = 2;

int Coordinate(const QHeaderView& header, QPoint position) {
    return header.orientation() == Qt::Horizontal ? position.x() : position.y();
}

// Where the cells end along the header, in viewport coordinates.
int CellsEnd(const QHeaderView& header) {
    return header.length() - header.offset();
}

// A section's closing line is its last pixel.
int LineOf(const QHeaderView& header, int section) {
    return header.sectionViewportPosition(section) + header.sectionSize(section) - 1;
}

// The section whose closing line lies within the grip, if any.
std::optional<int> SectionEndingAt(const QHeaderView& header, int coordinate) {
    for (int section = 0; section < header.count(); ++section) {
        if (std::abs(coordinate - LineOf(header, section)) <= Grip) {
            return section;
        }
    }
    return std::nullopt;
}

} // namespace

GridLineSizing::GridLineSizing(QTableView* view)
    : QObject(view), view_(view), cells_(view->viewport()) {
    cells_->setMouseTracking(true);
    cells_->installEventFilter(this);
}

std::optional<GridLineSizing::Line> GridLineSizing::LineAt(QPoint position) const {
    QHeaderView* columns = view_->horizontalHeader();
    QHeaderView* rows = view_->verticalHeader();
    // A line is taken only beside the cells, not in the empty space past them.
    for (auto [header, across] : {std::pair{columns, rows}, std::pair{rows, columns}}) {
        const int along = Coordinate(*across, position);
        if (along < 0 || along >= CellsEnd(*across)) {
            continue;
        }
        const int coordinate = Coordinate(*header, position);
        if (const auto section = SectionEndingAt(*header, coordinate)) {
            return Line{header, *section, LineOf(*header, *section) - coordinate};
        }
    }
    return std::nullopt;
}

bool GridLineSizing::Press(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) {
        return false;
    }
    dragged_ = LineAt(event.position().toPoint());
    return dragged_.has_value();
}

bool GridLineSizing::Move(const QMouseEvent& event) {
    const QPoint position = event.position().toPoint();
    if (!dragged_) {
        const auto line = LineAt(position);
        if (!line) {
            cells_->unsetCursor();
        } else if (line->header->orientation() == Qt::Horizontal) {
            cells_->setCursor(Qt::SplitHCursor);
        } else {
            cells_->setCursor(Qt::SplitVCursor);
        }
        return false;
    }
    QHeaderView& header = *dragged_->header;
    // The line keeps its distance from the pointer.
    const int line = Coordinate(header, position) + dragged_->grabOffset;
    const int size = line + 1 - header.sectionViewportPosition(dragged_->section);
    header.resizeSection(dragged_->section, std::max(size, header.minimumSectionSize()));
    return true;
}

bool GridLineSizing::Release() {
    const bool wasDragging = dragged_.has_value();
    dragged_.reset();
    return wasDragging;
}

bool GridLineSizing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cells_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return Press(*static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return Move(*static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            return Release();
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace invermat
