// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_shell/application.h"

#include <QByteArray>
#include <QLibraryInfo>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace desktop_shell {

namespace {

// Holds Qt's messages back during an application's start, and turns a failure that escapes an
// event handler into a report. While a HeldStart lives, Hold queues a copy of what Qt logs; the
// destructor puts the earlier handler back and replays the queue through it in order. A fatal
// message ends the process inside Hold instead, and the queue is lost with it. Qt takes a plain
// function as its handler, so the queue, its lock and the final text live at file scope.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// What Qt did not know stays null, which its formatting tells apart from empty.
const char* OrNull(const QByteArray& text) {
    return text.isNull() ? nullptr : text.constData();
}

std::mutex heldLock;
std::vector<HeldMessage> held;
// The message that ends a start that cannot be made, in the program's name.
std::string noDisplay;

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fflush(stdout);
        std::fputs(noDisplay.c_str(), stderr);
        std::fflush(stderr);
        // _Exit runs no destructors or exit handlers and need not flush the streams, hence the two
        // flushes by hand.
        std::_Exit(1);
    }
    const std::lock_guard lock(heldLock);
    // The context holds bare pointers, so their text is copied to outlast this call.
    held.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

Application::Application(int& argc, char** argv, const Program& program, FailureReport report)
    : QApplication(argc, argv), report_(report) {
    setApplicationName(program.name);
    setApplicationVersion(program.version);
    setDesktopFileName(program.desktopId);
    // Without the translation Qt keeps its English texts; the program works the same.
    if (qtFrench_.load(QStringLiteral("qtbase_fr"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&qtFrench_);
    }
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        report_();
        return false;
    }
}

HeldStart::HeldStart(const Program& program) {
    {
        const std::lock_guard lock(heldLock);
        noDisplay = QStringLiteral("%1 : la fenêtre ne peut s'ouvrir, aucun affichage n'est "
                                   "utilisable.\n")
                        .arg(program.command)
                        .toStdString();
    }
    previous_ = qInstallMessageHandler(Hold);
}

HeldStart::~HeldStart() {
    // The earlier handler goes back first, so new messages no longer join the queue being
    // replayed.
    qInstallMessageHandler(previous_);
    const std::lock_guard lock(heldLock);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(OrNull(message.file), message.line,
                                         OrNull(message.function), OrNull(message.category));
        previous_(message.type, context, message.text);
    }
    held.clear();
}

} // namespace desktop_shell
