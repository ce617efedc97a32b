// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/application.h"

#include "snowflake_window/error_box.h"

#include <QByteArray>
#include <QLibraryInfo>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace nivex {

namespace {

// Starts the Qt application with a temporary message handler in place, which copies what Qt says
// into a list guarded by a mutex. Once the application object is built, the former handler returns
// and receives the copies in their order, while a fatal message during the start ends the process
// at once. From then on, each event goes through a notify that turns an escaping exception into an
// error box.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

std::mutex heldLock;
std::vector<HeldMessage> held;

// Qt ends a start that its platform cannot make with a fatal message; those before it only
// say, in English, why.
void HoldDuringStart(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // _Exit flushes no stream and runs no destructor, so both streams are flushed by hand.
        std::fflush(stdout);
        std::fputs("nivex : la fenêtre ne peut s'ouvrir, aucun affichage n'est utilisable.\n",
                   stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::lock_guard lock(heldLock);
    // The context's pointers are only good during this call, hence the copies.
    held.push_back({type, context.file, context.line, context.function, context.category, text});
}

// What Qt did not know stays null, which its formatting tells apart from empty.
const char* OrNull(const QByteArray& text) {
    return text.isNull() ? nullptr : text.constData();
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    if (qtFrench_.load(QStringLiteral("qtbase_fr"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&qtFrench_);
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowErrorBox(TextOfCurrentException());
        return false;
    }
}

std::unique_ptr<TApplication> StartApplication(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(HoldDuringStart);
    auto application = std::make_unique<TApplication>(argc, argv);
    qInstallMessageHandler(previous);
    // The former handler is already back here: a message logged during the replay goes to it, not
    // to HoldDuringStart, which would wait on this same lock.
    const std::lock_guard lock(heldLock);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(OrNull(message.file), message.line,
                                         OrNull(message.function), OrNull(message.category));
        previous(message.type, context, message.text);
    }
    held.clear();
    return application;
}

} // namespace nivex
