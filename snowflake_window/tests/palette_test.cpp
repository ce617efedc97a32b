// SPDX-License-Identifier: GPL-3.0-or-later
// The square's labels under any palette and on any background: in the window's text colour
// while it stands out from the square, else in black or white, whichever stands out more.
#include "snowflake_window/paint_box.h"

#include <QPalette>
#include <gtest/gtest.h>

namespace nivex {
namespace {

QColor LabelOn(const QColor& textColour, const QColor& background) {
    TPaintBox box;
    QPalette palette = box.palette();
    palette.setColor(QPalette::WindowText, textColour);
    box.setPalette(palette);
    box.SetColor(background);
    return box.LabelColor();
}

TEST(LabelColour, IsTheWindowsTextColourWhereItStandsOut) {
    EXPECT_EQ(LabelOn(Qt::black, Qt::white), QColor(Qt::black));
    EXPECT_EQ(LabelOn(Qt::white, Qt::black), QColor(Qt::white));
    EXPECT_EQ(LabelOn(QColor(0, 0, 128), QColor(255, 255, 200)), QColor(0, 0, 128));
}

// A dark palette's light text on the white square, or a background chosen as dark as the text.
TEST(LabelColour, IsBlackOrWhiteWhereTheTextColourWouldVanish) {
    EXPECT_EQ(LabelOn(Qt::white, Qt::white), QColor(Qt::black));
    EXPECT_EQ(LabelOn(QColor(230, 230, 230), Qt::white), QColor(Qt::black));
    EXPECT_EQ(LabelOn(Qt::black, Qt::black), QColor(Qt::white));
    EXPECT_EQ(LabelOn(Qt::black, QColor(0, 0, 160)), QColor(Qt::white));
}

} // namespace
} // namespace nivex
