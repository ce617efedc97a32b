// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_shell/command_line.h"
#include "extended/floating_environment.h"
#include "matrix_window/command_line.h"
#include "matrix_window/invermat_application.h"
#include "matrix_window/tform1.h"

// Settles the command line first, then builds the application and its window, and returns the
// event loop's result as the exit status.
int main(int argc, char* argv[]) {
    // The iteration computes on this thread, which some systems start at 53-bit precision.
    x87::SetUpThread();
    desktop_shell::GivenOptions options;
    // A status, even zero, ends the program before any window exists.
    if (const std::optional<int> status =
            desktop_shell::HandleCommandLine(argc, argv, invermat::Invermat, &options)) {
        return *status;
    }
    // Declared before the form, so destroyed after it: widgets need a living application object.
    const auto application = desktop_shell::StartApplication<invermat::InvermatApplication>(
        invermat::Invermat, argc, argv);
    invermat::TForm1 form;
    form.show();
    if (invermat::OpensConvergence(options)) {
        form.ShowConvergence();
    }
    return invermat::InvermatApplication::exec();
}
