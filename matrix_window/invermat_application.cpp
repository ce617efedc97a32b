// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/invermat_application.h"

#include "matrix_window/uncaught_errors.h"

#include <QByteArray>
#include <QLibraryInfo>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace invermat {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// Qt leaves out what it does not know as null, which the formatting tells apart from empty.
const char* OrNull(const QByteArray& text) {
    return text.isNull() ? nullptr : text.constData();
}

std::mutex heldLock;
std::vector<HeldMessage> held;

// Qt's platform ends the start with a fatal message when it cannot open; the messages before it
// only tell, in English, why.
void HoldDuringStart(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fflush(stdout);
        std::fputs("invermat : la fenêtre ne peut s'ouvrir, aucun affichage n'est utilisable.\n",
                   stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::lock_guard lock(heldLock);
    held.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

InvermatApplication::InvermatApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(ProgramName);
    // A matrix reads from its top left corner and a number from its sign in
    // every language: the grid, its lines drawn by hand and its texts stay left
    // to right, whatever -reverse or a translation asks.
    setLayoutDirection(Qt::LeftToRight);
    // Without the translation Qt keeps its English texts; the program works the same.
    if (qtFrench_.load(QStringLiteral("qtbase_fr"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&qtFrench_);
    }
}

bool InvermatApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUncaught(std::current_exception());
        return false;
    }
}

std::unique_ptr<InvermatApplication> StartApplication(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(HoldDuringStart);
    auto application = std::make_unique<InvermatApplication>(argc, argv);
    qInstallMessageHandler(previous);
    const std::lock_guard lock(heldLock);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(OrNull(message.file), message.line,
                                         OrNull(message.function), OrNull(message.category));
        previous(message.type, context, message.text);
    }
    held.clear();
    return application;
}

} // namespace invermat
