// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/color_dialog.h"

#include <QColorDialog>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>
#include <optional>

namespace nivex {
namespace {

std::optional<QByteArray> Contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

TEST(CustomColours, StayInMemoryAndOutOfTheUsersSettings) {
    // Where Qt's dialog would keep them, as it stood before.
    const QString usersFile =
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    const std::optional<QByteArray> before = Contents(usersFile);

    KeepCustomColoursInMemory();
    EXPECT_NE(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName(), usersFile);
    const QColor custom(1, 2, 3);
    QColorDialog::setCustomColor(5, custom);
    {
        // The dialog saves the custom colours when it goes.
        QColorDialog dialog;
        dialog.setOption(QColorDialog::DontUseNativeDialog);
    }

    EXPECT_EQ(Contents(usersFile), before);
    EXPECT_EQ(QColorDialog::customColor(5), custom);
}

} // namespace
} // namespace nivex
