// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/floating_environment.h"
#include "snowflake_window/application.h"

#include <QtGlobal>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string_view>

namespace {

// Notes that the headless platform and a bare test environment print about themselves, not
// about the program.
constexpr std::array<std::string_view, 2> Harmless = {
    "This plugin does not support",
    "QStandardPaths: XDG_RUNTIME_DIR not set",
};

QtMessageHandler qtDefault = nullptr;

// A Qt warning fails the test that caused it, or the run when no test is running.
void FailOnWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    qtDefault(type, context, text);
    if (type == QtDebugMsg || type == QtInfoMsg) {
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    const std::string_view message(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    for (const std::string_view note : Harmless) {
        if (message.starts_with(note)) {
            return;
        }
    }
    ADD_FAILURE() << "Qt warning: " << message;
}

} // namespace

int main(int argc, char** argv) {
    // The tests compute on this thread as the program does on its own.
    x87::SetUpThread();
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    qtDefault = qInstallMessageHandler(FailOnWarnings);
    nivex::TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
