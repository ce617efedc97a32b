// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/floating_environment.h"
#include "matrix_window/command_line.h"
#include "matrix_window/invermat_application.h"
#include "matrix_window/tform1.h"
#include "program_identity.h"

int main(int argc, char* argv[]) {
    // The iteration computes on this thread, which some systems start at 53-bit precision.
    x87::SetUpThread();
    if (const std::optional<int> status = invermat::HandleCommandLine(argc, argv)) {
        return *status;
    }
    const auto application = invermat::StartApplication(argc, argv);
    invermat::InvermatApplication::setApplicationVersion(QStringLiteral(PROGRAM_VERSION));
    invermat::InvermatApplication::setDesktopFileName(QStringLiteral(INVERMAT_DESKTOP_ID));
    invermat::TForm1 form;
    form.show();
    if (invermat::ReadCommandLine(invermat::InvermatApplication::arguments()).convergence) {
        form.ShowConvergence();
    }
    return invermat::InvermatApplication::exec();
}
