#pragma once

#include <QApplication>

namespace nivex {

// The application object; an exception that escapes an event is shown in the error box
// instead of ending the program.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace nivex
