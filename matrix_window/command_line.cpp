// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/command_line.h"

#include "program_identity.h"

#include <array>

namespace invermat {
namespace {

// Describes the program as data for the shared command-line reader and answers whether the
// window's option was given, with one constant as both the option's name and the lookup key.
constexpr QLatin1String Convergence("convergence");

constexpr std::array Options{desktop_shell::ProgramOption{
    {}, Convergence, {}, u"Ouvre aussi la fenêtre Convergence, qui suit chaque inversion."}};

} // namespace

// Initialised at compile time, so static initialisers elsewhere can read it in any order.
constinit const desktop_shell::Program Invermat{
    QLatin1String("Invermat"),
    QLatin1String("invermat"),
    QLatin1String(PROGRAM_VERSION),
    QLatin1String(INVERMAT_DESKTOP_ID),
    u"Inverse une matrice carrée d'ordre 2 à 20 par la méthode itérative de Pan & Reif, dans des "
    u"réels de six octets.",
    Options};

bool OpensConvergence(const desktop_shell::GivenOptions& options) {
    return options.contains(Convergence);
}

} // namespace invermat
