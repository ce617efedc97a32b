#include "matrix_window/uncaught_errors.h"

#include "matrix/real48.h"
#include "matrix_window/message_box.h"

#include <QLibraryInfo>

namespace invermat {

void ReportUncaught(std::exception_ptr failure) {
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const EOverflow&) {
        ShowError(QStringLiteral("Débordement en virgule flottante"));
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(QStringLiteral("Exception inconnue"));
    }
}

InvermatApplication::InvermatApplication(int& argc, char** argv) : QApplication(argc, argv) {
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
