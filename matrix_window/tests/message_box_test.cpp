// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>
#include <gtest/gtest.h>

namespace invermat {
namespace {

// The sizes start at 0 and the flags empty, so if no box ever reached the observer the width check
// would pass as 0 >= 0, but the check for Qt::CustomizeWindowHint would fail.
struct Seen {
    Qt::WindowFlags flags;
    int width = 0;
    int captionRoom = 0; // the caption beside a frame's icon and three buttons
};

// The box as it shows, for the shortest message and the error box.
class MessageBoxLook : public ::testing::TestWithParam<void (*)(const QString&)> {
protected:
    void SetUp() override {
        SetMessageBoxObserver([this](QMessageBox& box) {
            // The zero timer puts the measuring off until the event loop runs, out of the
            // observer's own call. With the box as context, the callback is dropped if the box is
            // destroyed first.
            QTimer::singleShot(0, &box, [this, &box] {
                const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
                const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
                // Icon and buttons count as squares as high as the title bar: a caption of 60
                // pixels and a bar of 20 need 60 + 4 * 20 = 140.
                seen = {box.windowFlags(), box.frameGeometry().width(),
                        title.horizontalAdvance(box.windowTitle()) + 4 * bar};
                // Ends the box's modal run, so that the call under test returns.
                box.done(QMessageBox::Ok);
            });
        });
    }
    // The observer captures this fixture, so it must be gone before the fixture is.
    void TearDown() override { SetMessageBoxObserver({}); }

    Seen seen;
};

TEST_P(MessageBoxLook, ShowsItsWholeCaptionAndOnlyAClosingButton) {
    GetParam()(QStringLiteral("Matrice nulle!"));
    EXPECT_GE(seen.width, seen.captionRoom);
    EXPECT_TRUE(seen.flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(seen.flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(seen.flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(seen.flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(seen.flags.testFlag(Qt::WindowContextHelpButtonHint));
}

INSTANTIATE_TEST_SUITE_P(Boxes, MessageBoxLook, ::testing::Values(&ShowMessage, &ShowError));

} // namespace
} // namespace invermat
