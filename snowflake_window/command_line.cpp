// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>
#include <string_view>

namespace nivex {

namespace {

int Refuse(const QString& reason) {
    QTextStream(stderr) << QStringLiteral("nivex : %1\nEssayez « nivex --help ».\n").arg(reason);
    return 2;
}

} // namespace

void LetTextAnswersGoWithoutDisplay(int argc, char** argv) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (qEnvironmentVariableIsSet(variable)) {
            return;
        }
    }
    const auto asksText = [](std::string_view argument) {
        return argument == "-h" || argument == "--help" || argument == "-v" ||
               argument == "--version";
    };
    if (std::any_of(argv + 1, argv + argc, asksText)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

std::optional<int> HandleCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Dessine les générations successives du flocon de von Koch.\nLes options "
                       "standard de Qt, comme -platform ou -style, sont aussi reconnues."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Affiche cette aide."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Affiche la version du programme."));
    parser.addOptions({help, version});
    if (!parser.parse(arguments)) {
        return Refuse(parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Refuse(QStringLiteral("argument inattendu « %1 ».")
                          .arg(parser.positionalArguments().constFirst()));
    }
    if (parser.isSet(help)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (parser.isSet(version)) {
        QTextStream(stdout) << QCoreApplication::applicationName() << ' '
                            << QCoreApplication::applicationVersion() << '\n';
        return 0;
    }
    return std::nullopt;
}

} // namespace nivex
