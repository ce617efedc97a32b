// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_shell/command_line.h"

#include <QTextStream>
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace desktop_shell {

namespace {

// The options that Qt's application object and its X11 platform take out of the arguments, each
// with one dash or two: switches, options followed by their value, and options that also take it
// as name=value.
constexpr std::array<std::string_view, 8> QtSwitches{
    "reverse", "testability", "widgetcount", "qdevel", "qdebug", "sync", "nograb", "dograb"};
// These are matched against the whole name, so a match means that the value is the next argument.
// An equals sign inside the name makes it miss this list.
constexpr std::array<std::string_view, 16> QtValued{"platform",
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
// style and stylesheet stand in both lists because Qt takes them either way. platform is in the
// list above only, so -platform=xcb ends as an unknown option.
constexpr std::array<std::string_view, 3> QtJoined{"style", "stylesheet", "qmljsdebugger"};

// The comparison is exact, case included: a shortened name such as styl matches nothing.
template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& names, const QString& name) {
    return std::any_of(names.begin(), names.end(), [&](std::string_view known) {
        return name == QLatin1String(known.data(), static_cast<qsizetype>(known.size()));
    });
}

// The program's own option that `name` (without its dashes and any value) names.
const ProgramOption* OwnOption(const Program& program, const QString& name) {
    const auto found = std::find_if(
        program.options.begin(), program.options.end(), [&](const ProgramOption& option) {
            // The test for an empty letter matters for an argument like --=x, whose bare name is
            // empty: it would otherwise equal the letter of an option that has none.
            return name == option.name || (!option.letter.isEmpty() && name == option.letter);
        });
    // The result points into the program's own options, so it is valid only as long as they are.
    return found == program.options.end() ? nullptr : &*found;
}

// The line is built afresh, so a refusal drops the request and the options read before it.
CommandLine Refusal(const QString& reason) {
    return {CommandLine::Refused, reason, {}};
}

QString Unexpected(const QString& argument) {
    return QStringLiteral("argument inattendu « %1 ».").arg(argument);
}

// An option's first column in the help: its letter, its name and its value.
QString Spelling(const ProgramOption& option) {
    // The four spaces are as wide as a letter's part, "-q, ", so the long names line up with or
    // without a letter.
    QString spelling = option.letter.isEmpty() ? QStringLiteral("    ")
                                               : QStringLiteral("-%1, ").arg(option.letter);
    spelling += QStringLiteral("--") + option.name;
    if (!option.value.isEmpty()) {
        spelling += QChar(u'=') + option.value.toString();
    }
    return spelling;
}

} // namespace

// A refusal wins over help and version, wherever it stands; the first of those two asked wins.
CommandLine ReadCommandLine(const QStringList& arguments, const Program& program) {
    CommandLine line;
    // Argument 0 is the program's name and is not read as an option.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            // The program takes no plain arguments, so a word after -- is refused even if it looks
            // like an option, while a -- at the very end changes nothing.
            if (i + 1 < arguments.size()) {
                return Refusal(Unexpected(arguments[i + 1]));
            }
            break;
        }
        // An empty argument is refused here too, as it has no dash to start with.
        if (!argument.startsWith(u'-') || argument.size() == 1) {
            return Refusal(Unexpected(argument));
        }
        // The name keeps a joined value and the bare name drops it: --output=a=b gives output=a=b
        // and output. Where the two differ, a value was joined with an equals sign.
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const QString bareName = name.section(u'=', 0, 0);
        if (name == QLatin1String("h") || name == QLatin1String("help")) {
            // Reading goes on after help is found, because a later argument can still turn the
            // line into a refusal.
            line.request = line.request == CommandLine::Start ? CommandLine::Help : line.request;
        } else if (name == QLatin1String("v") || name == QLatin1String("version")) {
            line.request = line.request == CommandLine::Start ? CommandLine::Version : line.request;
        } else if (const ProgramOption* own = OwnOption(program, bareName)) {
            // The key is the long name even when the letter was given, so -o x followed by
            // --output=y leaves one entry, y.
            const QString key = own->name;
            if (own->value.isEmpty()) {
                if (name != bareName) {
                    return Refusal(QStringLiteral("l'option « %1 » ne prend pas de valeur.")
                                       .arg(argument.section(u'=', 0, 0)));
                }
                // A switch is told by its key being present; the value carries nothing.
                line.options[key] = QString();
            } else if (name != bareName) {
                // The value is all that follows the first equals sign, so output=a=b gives a=b.
                line.options[key] = name.section(u'=', 1);
            } else if (++i == arguments.size()) {
                return Refusal(QStringLiteral("l'option « %1 » attend une valeur.").arg(argument));
            } else {
                // The index has already moved on to the value, so the loop's own step then goes
                // past it and the value is not read as an option.
                line.options[key] = arguments[i];
            }
            if (own->check != nullptr && own->value.size() > 0) {
                // The check sees the value in both spellings, joined or separate, and its text
                // becomes the refusal as it stands.
                if (const QString why = own->check(line.options[key]); !why.isEmpty()) {
                    return Refusal(why);
                }
            }
        } else if (OneOf(QtSwitches, name) || (name != bareName && OneOf(QtJoined, bareName))) {
            // Qt's options are recognised but not recorded, since the application object reads
            // them from the arguments itself.
            continue;
        } else if (OneOf(QtValued, name)) {
            // Moving past the value keeps -style --help from being read as a request for help.
            if (++i == arguments.size()) {
                return Refusal(QStringLiteral("l'option « %1 » attend une valeur.").arg(argument));
            }
        } else {
            return Refusal(QStringLiteral("option inconnue « %1 ».").arg(argument));
        }
    }
    // The options are filled for help and version as well: -q --help gives Help along with quiet.
    return line;
}

QString HelpText(const Program& program, const QString& runAs) {
    std::vector<std::pair<QString, QString>> rows{
        {QStringLiteral("-h, --help"), QStringLiteral("Affiche cette aide.")},
        {QStringLiteral("-v, --version"), QStringLiteral("Affiche la version du programme.")}};
    for (const ProgramOption& option : program.options) {
        rows.emplace_back(Spelling(option), option.description.toString());
    }
    qsizetype width = 0;
    for (const auto& row : rows) {
        // The widest first column sets the width for all rows. With help and version alone it is
        // the 13 characters of "-v, --version", padded below to 15, so "-h, --help" with its 10
        // gets five spaces.
        width = std::max(width, row.first.size());
    }
    QString text =
        QStringLiteral("Utilisation : %1 [options]\n").arg(runAs) + program.summary.toString() +
        QStringLiteral("\nLes options standard de Qt, comme -platform ou -style, sont aussi "
                       "reconnues.\n\nOptions :\n");
    for (const auto& [spelling, description] : rows) {
        text += QStringLiteral("  ") + spelling.leftJustified(width + 2) + description + u'\n';
    }
    return text;
}

std::optional<Reply> ReplyTo(const CommandLine& line, const Program& program,
                             const QString& runAs) {
    switch (line.request) {
    case CommandLine::Start:
        return std::nullopt;
    case CommandLine::Help:
        return Reply{0, HelpText(program, runAs), {}};
    case CommandLine::Version:
        return Reply{0, QStringLiteral("%1 %2\n").arg(program.name, program.version), {}};
    case CommandLine::Refused:
        break;
    }
    // Only a refusal gets here. It speaks in the name of the command, whereas the help shows the
    // name the program was run by.
    return Reply{
        2,
        {},
        QStringLiteral("%1 : %2\nEssayez « %1 --help ».\n").arg(program.command, line.refusal)};
}

std::optional<int> HandleCommandLine(int argc, const char* const* argv, const Program& program,
                                     GivenOptions* options) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    CommandLine line = ReadCommandLine(arguments, program);
    // With an argc of 0 the list is empty, and the command takes the place of the missing name.
    const std::optional<Reply> reply = ReplyTo(line, program, arguments.value(0, program.command));
    if (!reply) {
        // The caller's options are written only on this path; after a reply they keep what they
        // held.
        if (options != nullptr) {
            *options = std::move(line.options);
        }
        return std::nullopt;
    }
    if (!reply->out.isEmpty()) {
        // The temporary stream is destroyed at the end of the statement, which flushes the text
        // before the caller gets the status.
        QTextStream(stdout) << reply->out;
    }
    if (!reply->err.isEmpty()) {
        QTextStream(stderr) << reply->err;
    }
    return reply->status;
}

} // namespace desktop_shell
