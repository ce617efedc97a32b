#pragma once

#include <QStringList>
#include <optional>

namespace nivex {

// Reads the arguments left once Qt has taken its own options. Help and version are printed
// with status 0, anything else is refused with status 2; nothing is returned when the window
// should open.
std::optional<int> HandleCommandLine(const QStringList& arguments);

} // namespace nivex
