// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace nivex {

// The width that a window of ours needs for its caption to show whole in a window manager's
// title bar: the text in bold, with the icon and a button or two on each side of it.
int TitleBarWidth(const QWidget& window, const QString& title);

} // namespace nivex
