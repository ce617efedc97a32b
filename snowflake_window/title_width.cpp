// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/title_width.h"

#include <QFontMetrics>
#include <QWidget>

namespace nivex {

// Estimates a caption's width by measuring it in a bold copy of the window's own font.
int TitleBarWidth(const QWidget& window, const QString& title) {
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // A font height of 16 adds 6 * 24 = 144 pixels, even to an empty title.
    return metrics.horizontalAdvance(title) + 6 * (metrics.height() + 8);
}

} // namespace nivex
