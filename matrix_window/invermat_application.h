// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTranslator>

namespace invermat {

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

} // namespace invermat
