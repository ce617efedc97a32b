// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTranslator>
#include <memory>

namespace nivex {

// The application object. Qt's own dialogs speak French like the window, and an exception that
// escapes an event is shown in the error box instead of ending the program.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator qtFrench_;
};

// The program's application object. Where the window system cannot start (no display, one that
// does not answer, no platform that works) Qt would abort in English; the program ends instead
// with a French message and status 1. Qt's messages of the start wait until it has succeeded.
std::unique_ptr<TApplication> StartApplication(int& argc, char** argv);

} // namespace nivex
