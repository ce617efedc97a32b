// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QMessageBox;

namespace invermat {

// A modal box centred on the screen, the program's name as its caption, the
// text and an OK button; returns once the user has closed it.
void ShowMessage(const QString& text);

// The same box with an error icon, for failures that no handler caught.
void ShowError(const QString& text);

// Called with every box just before it runs; tests record its text and close it.
using MessageBoxObserver = std::function<void(QMessageBox&)>;
void SetMessageBoxObserver(MessageBoxObserver observer);

} // namespace invermat
