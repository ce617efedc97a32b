#include "snowflake_window/color_dialog.h"

#include <QColorDialog>
#include <QSettings>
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
    // Qt's dialog keeps its custom colours in the user-scope native settings. The program keeps
    // no other settings, so pointing them at a place that can be neither read nor created
    // leaves the colours in memory only.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

} // namespace nivex
