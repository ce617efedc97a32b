// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <utility>

namespace invermat {

// The program's one policy for a failure that ended a command: it is shown in
// the error box, and the program goes on.
void ReportUncaught(std::exception_ptr failure);

// Runs a handler's body so that nothing it throws unwinds through Qt.
template <class Body> void GuardHandler(Body&& body) {
    try {
        std::forward<Body>(body)();
    } catch (...) {
        ReportUncaught(std::current_exception());
    }
}

} // namespace invermat
