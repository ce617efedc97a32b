// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace invermat {

// What the arguments ask for, the program's name first. Qt's own options are passed over, with
// their values, for the application object to take.
struct CommandLine {
    enum Request { Start, Help, Version, Refused };
    Request request = Start;
    QString refusal; // why, for Refused
    bool convergence = false; // --convergence: the window "Convergence" opens with the form
};
CommandLine ReadCommandLine(const QStringList& arguments);

// Answers the arguments before anything of the window system starts, so that every answer comes
// wherever the program runs, with a display or without. Help and version are printed with status
// 0, anything else is refused with status 2; nothing is returned when the window should open.
std::optional<int> HandleCommandLine(int argc, const char* const* argv);

} // namespace invermat
