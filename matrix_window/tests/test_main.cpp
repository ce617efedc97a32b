#include "matrix_window/uncaught_errors.h"

#include <gtest/gtest.h>

// The window tests need an application object; it must be the program's own,
// whose notify is one of the things under test.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Headless also while CTest lists the tests; cell texts under a French locale.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qunsetenv("LC_ALL");
    qputenv("LC_NUMERIC", "fr_FR.UTF-8");
    invermat::InvermatApplication application(argc, argv);
    invermat::InvermatApplication::setApplicationName(QStringLiteral("Invermat"));
    return RUN_ALL_TESTS();
}
