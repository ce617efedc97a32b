// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/application.h"

#include "snowflake_window/error_box.h"

#include <QLibraryInfo>

namespace nivex {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    if (qtFrench_.load(QStringLiteral("qtbase_fr"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&qtFrench_);
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowErrorBox(TextOfCurrentException());
        return false;
    }
}

} // namespace nivex
