// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/invermat_application.h"

#include "matrix_window/uncaught_errors.h"

#include <QLibraryInfo>

namespace invermat {

InvermatApplication::InvermatApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Invermat"));
    // Without the translation Qt keeps its English texts; the program works the same.
    if (qtFrench_.load(QStringLiteral("qtbase_fr"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&qtFrench_);
    }
}

bool InvermatApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUncaught(std::current_exception());
        return false;
    }
}

} // namespace invermat
