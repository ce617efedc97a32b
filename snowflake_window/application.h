// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop_shell/application.h"

namespace nivex {

// Nivex's application object (desktop_shell::Application): an exception that escapes an event is
// shown in the error box instead of ending the program.
class TApplication : public desktop_shell::Application {
public:
    TApplication(int& argc, char** argv);
};

} // namespace nivex
