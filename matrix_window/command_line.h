// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <optional>

namespace invermat {

// Help and version print text only, so they need no display. Called before the application
// object: when there is no display and no platform was chosen, they get Qt's offscreen platform
// instead of a refusal to start.
void LetTextAnswersGoWithoutDisplay(int argc, char** argv);

// Reads the arguments left once Qt has taken its own options. Help and version are printed
// with status 0, anything else is refused with status 2; nothing is returned when the window
// should open.
std::optional<int> HandleCommandLine(const QStringList& arguments);

} // namespace invermat
