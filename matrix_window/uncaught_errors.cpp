// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/uncaught_errors.h"

#include "matrix_cells/failure_text.h"
#include "matrix_window/message_box.h"

#include <QString>

namespace invermat {

// Ownership of the exception passes to FailureText; fromStdString reads the std::string it gives
// back as UTF-8.
void ReportUncaught(std::exception_ptr failure) {
    ShowError(QString::fromStdString(FailureText(std::move(failure))));
}

} // namespace invermat
