#pragma once

#include <QApplication>
#include <QTranslator>
#include <exception>
#include <utility>

namespace invermat {

// Shows a failure that ended a command in the error box, as the program's one
// report of it; the program goes on.
void ReportUncaught(std::exception_ptr failure);

// Runs a handler's body so that nothing it throws unwinds through Qt.
template <class Body> void GuardHandler(Body&& body) {
    try {
        std::forward<Body>(body)();
    } catch (...) {
        ReportUncaught(std::current_exception());
    }
}

// The backstop for any event handler that a guard does not cover. Qt's own
// texts (the menus of the cells and of the spin edit) speak French like the window.
class InvermatApplication : public QApplication {
    Q_OBJECT

public:
    InvermatApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator qtFrench_;
};

} // namespace invermat
