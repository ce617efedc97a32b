// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QLatin1String>
#include <QTranslator>
#include <memory>

namespace invermat {

inline constexpr QLatin1String ProgramName("Invermat");

// Invermat's application object: its name, Qt's own texts in French like the
// window, and the backstop for any failure that escapes an event handler that
// no guard covers. The program and its tests start alike through it.
class InvermatApplication : public QApplication {
    Q_OBJECT

public:
    InvermatApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator qtFrench_;
};

// The program's application object. Where the window system cannot start (no display, one that
// does not answer, no usable platform) Qt would abort in English; the program ends instead with a
// French message and status 1. Qt's messages of the start are held back until it has succeeded.
std::unique_ptr<InvermatApplication> StartApplication(int& argc, char** argv);

} // namespace invermat
