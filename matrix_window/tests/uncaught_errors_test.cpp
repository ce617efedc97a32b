// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/real48.h"
#include "matrix_window/message_box.h"
#include "matrix_window/uncaught_errors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace invermat {
namespace {

// Holds copies, since the box itself may be gone by the time a test looks.
struct Shown {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
};

class UncaughtErrors : public ::testing::Test {
protected:
    void SetUp() override {
        // Records each box in the order shown, then closes it from its own event loop; otherwise
        // the call that shows it would wait for a user.
        SetMessageBoxObserver([this](QMessageBox& box) {
            shown.push_back({box.windowTitle(), box.text(), box.icon()});
            QTimer::singleShot(0, &box, [&box] { box.done(QMessageBox::Ok); });
        });
    }
    // The observer writes into this fixture's vector and must not outlive it.
    void TearDown() override { SetMessageBoxObserver({}); }

    std::vector<Shown> shown;
};

// An object whose event handler fails as the engine does, outside any guard.
class Failing : public QObject {
public:
    // Throws for QEvent::User alone, so the other events an object receives are handled as usual.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw EOverflow();
        }
        return QObject::event(event);
    }
};

TEST_F(UncaughtErrors, GuardReportsOverflowInTheErrorBox) {
    GuardHandler([] { throw EOverflow(); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Invermat");
    EXPECT_EQ(shown[0].text, "Débordement en virgule flottante");
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
}

TEST_F(UncaughtErrors, GuardReportsOtherFailuresByTheirText) {
    GuardHandler([] { throw std::runtime_error("plus de mémoire"); });
    // An int has no text to report, so the fixed wording stands in for it.
    GuardHandler([] { throw 42; });
    GuardHandler([] {});
    // Three guarded calls but two boxes: the one that throws nothing shows nothing.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "plus de mémoire");
    EXPECT_EQ(shown[1].text, "Exception inconnue");
}

TEST_F(UncaughtErrors, ApplicationCatchesWhatEscapesAnEventHandler) {
    Failing failing;
    QEvent event(QEvent::User);
    // sendEvent goes through the notify of the application object that the test main creates. The
    // exception has to stop there: the event then counts as not handled, and the test goes on
    // instead of ending with the exception.
    EXPECT_FALSE(QCoreApplication::sendEvent(&failing, &event));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Débordement en virgule flottante");
}

TEST_F(UncaughtErrors, MessageBoxHasNoIcon) {
    // Called directly and not through a guard, to set the plain message apart from the error box
    // with its Critical icon.
    ShowMessage("Matrice nulle!");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(shown[0].text, "Matrice nulle!");
}

} // namespace
} // namespace invermat
