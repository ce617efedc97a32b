// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace nivex {

// The words that both front ends show, in UTF-8.

// What the error box says of a failure: French for exhausted memory and for a thread that the
// system cannot start, the exception's own text otherwise.
std::string FailureText(std::exception_ptr failure);
inline constexpr const char* OutOfMemoryText = "Mémoire insuffisante";

// What assistive tools say of the square: "Génération N, M côtés".
std::string SquareDescription(std::uint16_t generation, std::uint64_t sidesPerEdge);

// The progress dialog's text for a step that draws that generation: "Génération N en cours…".
std::string StepText(std::uint16_t generation);

} // namespace nivex
