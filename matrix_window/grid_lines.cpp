// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/grid_lines.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <algorithm>
#include <cmath>

namespace invermat {

namespace {

// Logical edges are mapped through a device transform and rounded to whole pixels, and strips of a
// given device width are laid along them. FrameStrips and GridLineStrips only compute rectangles;
// FillDeviceStrips paints them with the painter's own transform cancelled. The transform given to
// the first two must therefore belong to the device painted on later.
int DeviceX(const QTransform& toDevice, qreal x) {
    return static_cast<int>(std::lround(toDevice.map(QPointF(x, 0)).x()));
}

int DeviceY(const QTransform& toDevice, qreal y) {
    return static_cast<int>(std::lround(toDevice.map(QPointF(0, y)).y()));
}

// Where the cells end along a header, in the viewport's coordinates.
int CellsEnd(const QHeaderView& header) {
    // Scrolling shifts the cells back: a length of 250 at offset 40 ends at 210.
    return header.length() - header.offset();
}

} // namespace

int DeviceLineWidth(int logicalWidth, qreal scale) {
    // Width 1 gives 1 at scale 1.25 and 2 at 1.5, since lround takes halves away from zero.
    return std::max(1, static_cast<int>(std::lround(logicalWidth * scale)));
}

std::vector<QRect> FrameStrips(const QTransform& toDevice, const QRect& logical, int width) {
    const int left = DeviceX(toDevice, logical.left());
    // QRect::right() is one less than left plus width, so the outer edge is formed from the width.
    const int right = DeviceX(toDevice, logical.left() + logical.width());
    const int top = DeviceY(toDevice, logical.top());
    const int bottom = DeviceY(toDevice, logical.top() + logical.height());
    return {
        QRect(left, top, right - left, width),
        QRect(left, bottom - width, right - left, width),
        QRect(left, top, width, bottom - top),
        QRect(right - width, top, width, bottom - top),
    };
}

std::vector<QRect> GridLineStrips(const QTableView& view, const QTransform& toDevice, int width) {
    const QHeaderView& columns = *view.horizontalHeader();
    const QHeaderView& rows = *view.verticalHeader();
    const int left = DeviceX(toDevice, -columns.offset());
    const int right = DeviceX(toDevice, CellsEnd(columns));
    const int top = DeviceY(toDevice, -rows.offset());
    const int bottom = DeviceY(toDevice, CellsEnd(rows));
    std::vector<QRect> strips;
    // A section's line is its last logical pixel; its device strip ends where the section does.
    for (int column = 0; column < columns.count(); ++column) {
        // Each end is rounded from its own position, so errors do not add up: sections of 25 at
        // scale 1.25 end at 31, 63 and 94.
        const int end = DeviceX(toDevice, columns.sectionViewportPosition(column) +
                                              columns.sectionSize(column));
        strips.emplace_back(end - width, top, width, bottom - top);
    }
    for (int row = 0; row < rows.count(); ++row) {
        const int end =
            DeviceY(toDevice, rows.sectionViewportPosition(row) + rows.sectionSize(row));
        strips.emplace_back(left, end - width, right - left, width);
    }
    return strips;
}

void FillDeviceStrips(QPainter& painter, const std::vector<QRect>& strips, const QColor& colour) {
    painter.save();
    // This leaves only the inverse of the device's own mapping as world transform, so strip
    // coordinates reach the device unchanged.
    painter.setWorldTransform(painter.deviceTransform().inverted() * painter.worldTransform());
    for (const QRect& strip : strips) {
        painter.fillRect(strip, colour);
    }
    painter.restore();
}

} // namespace invermat
