// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTranslator>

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

} // namespace nivex
