// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_picture/step_texts.h"

#include <new>
#include <system_error>

namespace nivex {

// Turns failures and generation counts into the French words shown to the user; a stored failure
// is rethrown so that its type, tested from the most specific to the most general, picks the text.
std::string FailureText(std::exception_ptr failure) {
    // Rethrowing a null exception_ptr is undefined, so null gets its answer before the try.
    if (failure == nullptr) {
        return "Erreur inattendue";
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return OutOfMemoryText;
    } catch (const std::system_error& e) {
        // A thread that the system cannot start.
        if (e.code() == std::errc::resource_unavailable_try_again) {
            return "Ressources du système insuffisantes";
        }
        return e.what();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Erreur inattendue";
    }
}

std::string SquareDescription(std::uint16_t generation, std::uint64_t sidesPerEdge) {
    // The curve has three edges: 4 sides per edge give 12 côtés.
    return "Génération " + std::to_string(generation) + ", " + std::to_string(3 * sidesPerEdge) +
           " côtés";
}

std::string StepText(std::uint16_t generation) {
    return "Génération " + std::to_string(generation) + " en cours…";
}

} // namespace nivex
