// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/failure_text.h"

#include "matrix/real48.h"

namespace invermat {

// Turns a caught exception into one line of text for the user, by rethrowing it and letting the
// order of the handlers choose the words.
std::string FailureText(std::exception_ptr failure) {
    try {
        // The pointer must not be null: rethrowing a null exception_ptr is undefined.
        std::rethrow_exception(std::move(failure));
    } catch (const EOverflow&) {
        return "Débordement en virgule flottante";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Exception inconnue";
    }
}

std::string ClipboardFailureText(ClipboardUse use) {
    return use == ClipboardUse::Read
               ? "Le presse-papiers ne peut pas être lu : le navigateur le refuse."
               : "Le presse-papiers ne peut pas être écrit : le navigateur le refuse.";
}

} // namespace invermat
