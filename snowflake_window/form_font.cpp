// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/form_font.h"

#include <QFontDatabase>

namespace nivex {

// A pixel size, unlike points, ignores the logical DPI; the style hint guides Qt's choice if
// Liberation Sans is missing too.
QFont FormFont() {
    const QString designed = QStringLiteral("MS Sans Serif");
    QFont font(QFontDatabase::hasFamily(designed) ? designed : QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    return font;
}

} // namespace nivex
