// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <span>

namespace desktop_shell {

// An option of a program's own, beside help and version. Like Qt's, it is written with one dash or
// two, by its letter or by its name; one that names a value takes it from the next argument,
// whatever that looks like, or after an equals sign: --name VALUE, --name=VALUE.
struct ProgramOption {
    // Why a value cannot be taken, which the command line refuses with status 2 before the window
    // opens; empty for a value that can.
    using ValueCheck = QString (*)(const QString& value);

    QLatin1String letter; // empty for an option without one
    QLatin1String name;   // neither "h", "help", "v", "version" nor one of Qt's options
    QStringView value;    // what the help calls its value; empty for a switch
    QStringView description;
    ValueCheck check = nullptr; // for an option with a value; none takes any value
};

// Who a program is, as its command line and its application object show it. Each program has
// one, which it hands to the shell; nothing else of the shell is the program's own.
struct Program {
    // As it calls itself: the first word of its version line, and the application's name, which
    // is also the window's class that the desktop entry matches.
    QLatin1String name;
    // As it is run: the first word of its messages, and its name in the help when the arguments
    // hold none.
    QLatin1String command;
    QLatin1String version;
    QLatin1String desktopId;
    // What it does, the help's second line.
    QStringView summary;
    // Its own options, after help and version in the help.
    std::span<const ProgramOption> options;
};

} // namespace desktop_shell
