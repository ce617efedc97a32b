// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/invermat_application.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// What the offscreen plugin says of the window requests it leaves undone, and
// what Qt says of a run without a runtime directory; nothing of the program's own.
constexpr std::array Allowed{
    "This plugin does not support",
    "QStandardPaths: XDG_RUNTIME_DIR not set",
};

bool IsAllowed(const QString& message) {
    for (const char* allowed : Allowed) {
        if (message.startsWith(QLatin1String(allowed))) {
            return true;
        }
    }
    return false;
}

// A Qt warning fails the running test; outside one it fails the run.
void FailOnWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || IsAllowed(message)) {
        return;
    }
    if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
        ADD_FAILURE() << "Qt warning: " << message.toStdString();
    } else {
        std::fprintf(stderr, "Qt warning outside a test: %s\n", qPrintable(message));
        std::fflush(stderr);
        std::quick_exit(1);
    }
}

} // namespace

// The window tests need an application object; it must be the program's own,
// whose notify is one of the things under test.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Headless also while CTest lists the tests, on a screen that holds the
    // largest layout; cell texts under a French locale.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + LARGE_SCREEN_CONFIG);
    }
    qunsetenv("LC_ALL");
    qputenv("LC_NUMERIC", "fr_FR.UTF-8");
    qInstallMessageHandler(FailOnWarning);
    invermat::InvermatApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
