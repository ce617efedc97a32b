// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

class QFont;

namespace invermat {

// A text laid out for a tooltip within room: broken into lines no wider than
// the room, anywhere when a word is longer, and as many lines as its height
// holds. A text cut short ends with an ellipsis.
QString FitToolTipText(const QString& text, const QFont& font, QSize room);

} // namespace invermat
