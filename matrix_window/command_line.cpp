// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/command_line.h"

#include "matrix_window/invermat_application.h"
#include "program_identity.h"

#include <QTextStream>
#include <algorithm>
#include <array>

namespace invermat {

namespace {

// The options that Qt's application object and its X11 platform take out of the arguments, each
// with one dash or two, those of the second list followed by a value and those of the third also
// as name=value.
constexpr std::array QtSwitches{"reverse", "testability", "widgetcount", "qdevel",
                                "qdebug",  "sync",        "nograb",      "dograb"};
constexpr std::array QtValued{"platform",
                              "platformpluginpath",
                              "platformtheme",
                              "plugin",
                              "qwindowgeometry",
                              "geometry",
                              "qwindowtitle",
                              "title",
                              "qwindowicon",
                              "icon",
                              "session",
                              "style",
                              "stylesheet",
                              "display",
                              "name",
                              "visual"};
constexpr std::array QtJoined{"style", "stylesheet", "qmljsdebugger"};

template <std::size_t N> bool OneOf(const std::array<const char*, N>& names, const QString& name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* known) { return name == QLatin1String(known); });
}

CommandLine Refusal(const QString& reason) {
    return {CommandLine::Refused, reason};
}

QString HelpText(const QString& program) {
    return QStringLiteral(
               "Utilisation : %1 [options]\n"
               "Inverse une matrice carrée d'ordre 2 à 20 par la méthode itérative de Pan & Reif, "
               "dans des réels de six octets.\n"
               "Les options standard de Qt, comme -platform ou -style, sont aussi reconnues.\n"
               "\n"
               "Options :\n"
               "  -h, --help     Affiche cette aide.\n"
               "  -v, --version  Affiche la version du programme.\n"
               "  --convergence  Ouvre aussi la fenêtre Convergence, qui suit chaque inversion.\n")
        .arg(program);
}

} // namespace

// Errors come before help and version, wherever they stand.
CommandLine ReadCommandLine(const QStringList& arguments) {
    CommandLine::Request asked = CommandLine::Start;
    bool convergence = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            if (i + 1 < arguments.size()) {
                return Refusal(QStringLiteral("argument inattendu « %1 ».").arg(arguments[i + 1]));
            }
            break;
        }
        if (!argument.startsWith(u'-') || argument.size() == 1) {
            return Refusal(QStringLiteral("argument inattendu « %1 ».").arg(argument));
        }
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (name == QLatin1String("h") || name == QLatin1String("help")) {
            asked = asked == CommandLine::Start ? CommandLine::Help : asked;
        } else if (name == QLatin1String("v") || name == QLatin1String("version")) {
            asked = asked == CommandLine::Start ? CommandLine::Version : asked;
        } else if (name == QLatin1String("convergence")) {
            convergence = true;
        } else if (OneOf(QtSwitches, name) ||
                   (name.contains(u'=') && OneOf(QtJoined, name.section(u'=', 0, 0)))) {
            continue;
        } else if (OneOf(QtValued, name)) {
            if (++i == arguments.size()) {
                return Refusal(QStringLiteral("l'option « %1 » attend une valeur.").arg(argument));
            }
        } else {
            return Refusal(QStringLiteral("option inconnue « %1 ».").arg(argument));
        }
    }
    return {asked, {}, convergence};
}

std::optional<int> HandleCommandLine(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const CommandLine line = ReadCommandLine(arguments);
    switch (line.request) {
    case CommandLine::Start:
        return std::nullopt;
    case CommandLine::Help:
        QTextStream(stdout) << HelpText(arguments.value(0, QStringLiteral("invermat")));
        return 0;
    case CommandLine::Version:
        QTextStream(stdout) << ProgramName << ' ' << PROGRAM_VERSION << '\n';
        return 0;
    case CommandLine::Refused:
        break;
    }
    QTextStream(stderr)
        << QStringLiteral("invermat : %1\nEssayez « invermat --help ».\n").arg(line.refusal);
    return 2;
}

} // namespace invermat
