// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/uncaught_errors.h"

#include "matrix/real48.h"
#include "matrix_window/message_box.h"

#include <QString>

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

} // namespace invermat
