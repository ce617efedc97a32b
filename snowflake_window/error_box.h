// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace nivex {

// The text shown for the exception being handled, the core's words for it: French for exhausted
// memory and for a thread that cannot start.
QString TextOfCurrentException();

// Shows an error box over the active window; the program goes on.
void ShowErrorBox(const QString& text);

// Replaces the box, for tests; an empty function restores the message box.
using ErrorBox = std::function<void(const QString& text)>;
void SetErrorBox(ErrorBox box);

// Runs a handler; an exception that leaves it ends it and is shown in the error box, so that
// it never unwinds through Qt.
template <class Handler> void RunHandler(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        ShowErrorBox(TextOfCurrentException());
    }
}

} // namespace nivex
