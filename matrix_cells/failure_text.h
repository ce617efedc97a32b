// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string>

namespace invermat {

// What the error box says of a failure that ended a command: the platform's
// words for a floating-point overflow, else the failure's own text.
std::string FailureText(std::exception_ptr failure);

} // namespace invermat
