// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop_shell/application.h"

namespace invermat {

// Invermat's application object (desktop_shell::Application), whose failures the error box shows,
// and whose layout stays left to right. The program and its tests start alike through it.
class InvermatApplication : public desktop_shell::Application {
    Q_OBJECT

public:
    InvermatApplication(int& argc, char** argv);
};

} // namespace invermat
