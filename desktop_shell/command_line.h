// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop_shell/program.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace desktop_shell {

// The program's own options that the arguments give, each by its name, with its value (empty for
// a switch); the last of an option given twice wins.
using GivenOptions = QMap<QString, QString>;

// What the arguments ask for, the program's name first. Qt's own options are passed over, with
// their values, for the application object to take.
struct CommandLine {
    enum Request { Start, Help, Version, Refused };
    Request request = Start;
    QString refusal;      // why, for Refused
    GivenOptions options; // for Start
};
CommandLine ReadCommandLine(const QStringList& arguments, const Program& program);

// The help, which names the program as it was run.
QString HelpText(const Program& program, const QString& runAs);

// What the program answers without opening its window: the status it ends with and what it
// prints on standard output and standard error.
struct Reply {
    int status;
    QString out;
    QString err;
};
// Help and version have status 0, a refusal 2; nothing is replied when the window should open.
std::optional<Reply> ReplyTo(const CommandLine& line, const Program& program, const QString& runAs);

// Answers the arguments before anything of the window system starts, so that every answer comes
// wherever the program runs, with a display or without: prints the reply and returns its status.
// Nothing is returned when the window should open; `options`, when given, then holds the
// program's own options.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, const Program& program,
                                     GivenOptions* options = nullptr);

} // namespace desktop_shell
