// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string>

namespace invermat {

// What the error box says of a failure that ended a command: the platform's
// words for a floating-point overflow, else the failure's own text.
std::string FailureText(std::exception_ptr failure);

// What the error box says when the system's clipboard is refused to a command, or missing:
// the browser's page meets it ("Copier" and "Coller" of its grid's menu), the window never does.
enum class ClipboardUse { Read, Write };
std::string ClipboardFailureText(ClipboardUse use);

} // namespace invermat
