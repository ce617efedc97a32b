// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop_shell/program.h"

#include <QApplication>
#include <QTranslator>
#include <QtGlobal>
#include <memory>
#include <utility>

namespace desktop_shell {

// The programs' application object: the program's name, version and desktop id; Qt's own texts in
// French like the windows; and the backstop for a failure that escapes an event handler that no
// guard covers, which the program's report shows instead of letting it unwind through Qt. The
// program and its tests start alike through it, each program by a class of its own.
class Application : public QApplication {
    Q_OBJECT

public:
    // Called while the failure is being handled, so that std::current_exception() is the failure.
    using FailureReport = void (*)();

    Application(int& argc, char** argv, const Program& program, FailureReport report);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    FailureReport report_;
    QTranslator qtFrench_;
};

// Holds Qt's messages back while it lives, and passes them on when it ends. Where the window
// system cannot start (no display, one that does not answer, no platform that works) Qt's
// platform ends the start with a fatal message in English, the messages before it only telling
// why; the program ends instead at once, with status 1 and a French message that no display can
// be used.
class HeldStart {
public:
    explicit HeldStart(const Program& program);
    ~HeldStart();
    HeldStart(const HeldStart&) = delete;
    HeldStart& operator=(const HeldStart&) = delete;

private:
    QtMessageHandler previous_;
};

// The program's application object, of its class App made from argc, argv and `rest`; the start
// holds Qt's messages back until it has succeeded (HeldStart).
template <class App, class... Rest>
std::unique_ptr<App> StartApplication(const Program& program, int& argc, char** argv,
                                      Rest&&... rest) {
    const HeldStart held(program);
    return std::make_unique<App>(argc, argv, std::forward<Rest>(rest)...);
}

} // namespace desktop_shell
