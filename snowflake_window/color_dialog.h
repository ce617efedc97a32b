// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <functional>
#include <optional>

class QWidget;

namespace nivex {

// The colour dialog of the form: opens on its Color and keeps the colour chosen there.
class TColorDialog {
public:
    // Shows the modal dialog; on OK Color holds the choice and the result is true.
    bool Execute(QWidget* parent);

    QColor Color = Qt::black;

    // What answers the dialog: the chosen colour, or none for Cancel.
    using Chooser =
        std::function<std::optional<QColor>(const QColor& preselected, QWidget* parent)>;
    // Replaces the user's answer, for tests; an empty chooser restores Qt's dialog.
    static void SetChooser(Chooser chooser);
};

// Keeps the colour dialog's custom colours in memory for the life of the program: Qt would
// otherwise read them from and save them into the user's settings.
void KeepCustomColoursInMemory();

} // namespace nivex
