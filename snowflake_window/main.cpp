// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/floating_environment.h"
#include "program_identity.h"
#include "snowflake_window/application.h"
#include "snowflake_window/color_dialog.h"
#include "snowflake_window/command_line.h"
#include "snowflake_window/tform1.h"

int main(int argc, char** argv) {
    x87::SetUpThread();
    if (const std::optional<int> status = nivex::HandleCommandLine(argc, argv)) {
        return *status;
    }
    const auto app = nivex::StartApplication(argc, argv);
    // Before anything can open the settings.
    nivex::KeepCustomColoursInMemory();
    // The name is the window's class, which the desktop entry matches.
    nivex::TApplication::setApplicationName(QStringLiteral("Nivex"));
    nivex::TApplication::setApplicationVersion(QStringLiteral(PROGRAM_VERSION));
    nivex::TApplication::setDesktopFileName(QStringLiteral(NIVEX_DESKTOP_ID));
    nivex::TForm1 form;
    form.show();
    return nivex::TApplication::exec();
}
