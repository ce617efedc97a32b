// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/command_line.h"

#include "program_identity.h"

#include <QTextStream>
#include <algorithm>
#include <array>
#include <string_view>

namespace nivex {

namespace {

// The options that Qt's application object and its X11 platform take out of the arguments,
// with one dash or two: switches, options followed by their value, and options that also take
// it as name=value.
constexpr std::array<std::string_view, 8> QtSwitches{
    "reverse", "testability", "widgetcount", "qdevel", "qdebug", "sync", "nograb", "dograb"};
// Names are compared whole, so "-platform=xcb" matches nothing here and is refused. The style and
// stylesheet options stand in both lists because they take either form.
constexpr std::array<std::string_view, 16> QtValued{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "session", "style", "stylesheet", "display",
    "name", "visual"};
constexpr std::array<std::string_view, 3> QtJoined{"style", "stylesheet", "qmljsdebugger"};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& names, const QString& name) {
    return std::any_of(names.begin(), names.end(), [&](std::string_view known) {
        return name == QLatin1String(known.data(), static_cast<qsizetype>(known.size()));
    });
}

CommandLine Refusal(const QString& reason) {
    return {CommandLine::Refused, reason};
}

QString Unexpected(const QString& argument) {
    return QStringLiteral("argument inattendu « %1 ».").arg(argument);
}

QString HelpText(const QString& program) {
    return QStringLiteral(
               "Utilisation : %1 [options]\n"
               "Dessine les générations successives du flocon de von Koch.\n"
               "Les options standard de Qt, comme -platform ou -style, sont aussi reconnues.\n"
               "\n"
               "Options :\n"
               "  -h, --help     Affiche cette aide.\n"
               "  -v, --version  Affiche la version du programme.\n")
        .arg(program);
}

} // namespace

// A refusal wins over help and version, wherever it stands; the first of those two asked wins.
CommandLine ReadCommandLine(const QStringList& arguments) {
    // Start also means that nothing has been asked yet, which is how the first of help and version
    // is kept: "-style fusion -v -h" passes over two arguments, sets Version, and -h then leaves
    // it.
    CommandLine::Request asked = CommandLine::Start;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            // No argument but options is accepted, so whatever follows "--" is refused, even
            // "--help"; a "--" at the end is harmless.
            if (i + 1 < arguments.size()) {
                return Refusal(Unexpected(arguments[i + 1]));
            }
            break;
        }
        // A lone "-" and an empty argument are refused as plain arguments too.
        if (!argument.startsWith(u'-') || argument.size() == 1) {
            return Refusal(Unexpected(argument));
        }
        // One or two dashes go, so "-help" and "--h" work as well; "---help" leaves "-help", which
        // is unknown.
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (name == QLatin1String("h") || name == QLatin1String("help")) {
            asked = asked == CommandLine::Start ? CommandLine::Help : asked;
        } else if (name == QLatin1String("v") || name == QLatin1String("version")) {
            asked = asked == CommandLine::Start ? CommandLine::Version : asked;
        } else if (OneOf(QtSwitches, name) ||
                   (name.contains(u'=') && OneOf(QtJoined, name.section(u'=', 0, 0)))) {
            continue;
        } else if (OneOf(QtValued, name)) {
            // The value is skipped unread, even when it looks like an option: "-title --help" asks
            // for no help. With "-title" last of two arguments, i goes from 1 to 2, the size, and
            // the missing value is refused.
            if (++i == arguments.size()) {
                return Refusal(QStringLiteral("l'option « %1 » attend une valeur.").arg(argument));
            }
        } else {
            return Refusal(QStringLiteral("option inconnue « %1 ».").arg(argument));
        }
    }
    return {asked, {}};
}

std::optional<int> HandleCommandLine(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        // Only copies are read; argv stays as it was for the application object.
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const CommandLine line = ReadCommandLine(arguments);
    switch (line.request) {
    case CommandLine::Start:
        return std::nullopt;
    case CommandLine::Help:
        // The program's name falls back to "nivex" when argc is 0. The temporary stream writes its
        // text out as it is destroyed, at the end of the statement.
        QTextStream(stdout) << HelpText(arguments.value(0, QStringLiteral("nivex")));
        return 0;
    case CommandLine::Version:
        QTextStream(stdout) << QStringLiteral("Nivex ") << QStringLiteral(PROGRAM_VERSION) << '\n';
        return 0;
    case CommandLine::Refused:
        break;
    }
    // The reason goes in with a single replacement, so a "%1" typed by the user is printed as it
    // stands.
    QTextStream(stderr) << QStringLiteral("nivex : %1\nEssayez « nivex --help ».\n")
                               .arg(line.refusal);
    return 2;
}

} // namespace nivex
