// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_shell/command_line.h"
#include "extended/floating_environment.h"
#include "snowflake_window/application.h"
#include "snowflake_window/color_dialog.h"
#include "snowflake_window/command_line.h"
#include "snowflake_window/tform1.h"

// Answers the command line before any application object exists, so a status from it ends the
// program without a window; otherwise it opens the form and returns the event loop's result.
// Floating-point set-up comes first.
int main(int argc, char** argv) {
    x87::SetUpThread();
    if (const std::optional<int> status =
            desktop_shell::HandleCommandLine(argc, argv, nivex::Nivex)) {
        return *status;
    }
    const auto app = desktop_shell::StartApplication<nivex::TApplication>(nivex::Nivex, argc, argv);
    // Before anything can open the settings.
    nivex::KeepCustomColoursInMemory();
    nivex::TForm1 form;
    form.show();
    return nivex::TApplication::exec();
}
