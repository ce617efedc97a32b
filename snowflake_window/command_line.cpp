// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/command_line.h"

#include "program_identity.h"

namespace nivex {

// The program's constant description, which main passes to desktop_shell for both the command line
// and start-up; constinit rules out run-time initialisation.
constinit const desktop_shell::Program Nivex{
    QLatin1String("Nivex"),
    QLatin1String("nivex"),
    QLatin1String(PROGRAM_VERSION),
    QLatin1String(NIVEX_DESKTOP_ID),
    u"Dessine les générations successives du flocon de von Koch.",
    {}};

} // namespace nivex
