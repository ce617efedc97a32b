// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/application.h"

#include "snowflake_window/command_line.h"
#include "snowflake_window/error_box.h"

namespace nivex {

// Hands the base a handler that takes no argument: it reads the exception in flight, so it must
// run inside a catch.
TApplication::TApplication(int& argc, char** argv)
    : desktop_shell::Application(argc, argv, Nivex,
                                 [] { ShowErrorBox(TextOfCurrentException()); }) {}

} // namespace nivex
