// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtGlobal>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// The test main turns Qt's warnings into failures, but not the offscreen
// plugin's notes on what it leaves undone.
TEST(QtWarnings, FailTheRunningTest) {
    EXPECT_NONFATAL_FAILURE(qWarning("editor does not belong to this view"),
                            "Qt warning: editor does not belong to this view");
    EXPECT_NONFATAL_FAILURE(qCritical("gone"), "Qt warning: gone");
}

TEST(QtWarnings, SpareTheOffscreenPluginsNotes) {
    qWarning("This plugin does not support raise()");
    qDebug("a debug line is no warning");
}

} // namespace
