// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QTransform>
#include <vector>

class QPainter;
class QTableView;

namespace invermat {

// At a fractional scale a line of one logical pixel falls across device
// pixels, so Qt draws it one or two pixels wide, or loses it at a widget's
// edge. The grid's frame and lines are drawn on whole device pixels instead,
// each as wide as its logical width rounded at the scale, and never less than one.
int DeviceLineWidth(int logicalWidth, qreal scale);

// The strips of a frame of the given device width round a logical rectangle,
// in device pixels of the transform.
std::vector<QRect> FrameStrips(const QTransform& toDevice, const QRect& logical, int width);

// The strips of a table view's grid lines, in device pixels of its viewport's
// transform: the closing line of every section, across the cells.
std::vector<QRect> GridLineStrips(const QTableView& view, const QTransform& toDevice, int width);

// Fills device-pixel rectangles with the painter, whatever its transform.
void FillDeviceStrips(QPainter& painter, const std::vector<QRect>& strips, const QColor& colour);

} // namespace invermat
