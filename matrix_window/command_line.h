// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop_shell/command_line.h"
#include "desktop_shell/program.h"

namespace invermat {

// Invermat as its command line and its application object show it: its names, its help's
// summary and its own options, which desktop_shell/command_line.h reads.
extern const desktop_shell::Program Invermat;

// --convergence: the window "Convergence" opens with the form.
bool OpensConvergence(const desktop_shell::GivenOptions& options);

} // namespace invermat
