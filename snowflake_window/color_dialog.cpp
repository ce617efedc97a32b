// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/color_dialog.h"

#include <QColorDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <utility>

namespace nivex {

namespace {

std::optional<QColor> AskQtDialog(const QColor& preselected, QWidget* parent) {
    QColorDialog dialog(preselected, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.selectedColor();
}

TColorDialog::Chooser& CurrentChooser() {
    static TColorDialog::Chooser chooser = AskQtDialog;
    return chooser;
}

} // namespace

bool TColorDialog::Execute(QWidget* parent) {
    const std::optional<QColor> chosen = CurrentChooser()(Color, parent);
    if (!chosen) {
        return false;
    }
    Color = chosen->toRgb();
    return true;
}

void TColorDialog::SetChooser(Chooser chooser) {
    CurrentChooser() = chooser ? std::move(chooser) : Chooser(AskQtDialog);
}

void KeepCustomColoursInMemory() {
    // Qt's dialog reads and saves its custom colours in the user-scope settings of its own
    // organisation, and no Qt call turns that off. An empty directory of this run's own stands
    // in for the user's: nothing is read from theirs or written to it, and the directory goes
    // when the program ends. Where the native settings are not files (the Windows registry),
    // only the INI ones can be moved.
    static QTemporaryDir scratch;
    if (scratch.isValid()) {
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, scratch.path());
        }
    }
}

} // namespace nivex
