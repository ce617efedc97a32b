// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/tool_tip_text.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace invermat {

QString FitToolTipText(const QString& text, const QFont& font, QSize room) {
    const QFontMetrics metrics(font);
    // A room 50 pixels high with a spacing of 16 holds 3 lines. Less than one line still gives 1,
    // so the list is never empty where its last line is taken below.
    const int maxLines = std::max(1, room.height() / metrics.lineSpacing());
    QTextLayout layout(text, font);
    QTextOption option;
    // A word wider than the room is broken inside, where wrapping at words alone would let it run
    // over.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        // Reached only when the text needs one line too many, so a text that just fits gets no
        // ellipsis.
        if (lines.size() == maxLines) {
            // The last line kept gives up its end to the ellipsis.
            lines.last() =
                metrics.elidedText(lines.last() + text.mid(line.textStart(), line.textLength()),
                                   Qt::ElideRight, room.width());
            break;
        }
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines.join(u'\n');
}

} // namespace invermat
