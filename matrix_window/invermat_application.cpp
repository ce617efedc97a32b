// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/invermat_application.h"

#include "matrix_window/command_line.h"
#include "matrix_window/uncaught_errors.h"

#include <exception>

namespace invermat {

InvermatApplication::InvermatApplication(int& argc, char** argv)
    : desktop_shell::Application(argc, argv, Invermat,
                                 [] { ReportUncaught(std::current_exception()); }) {
    // A matrix reads from its top left corner and a number from its sign in
    // every language: the grid, its lines drawn by hand and its texts stay left
    // to right, whatever -reverse or a translation asks.
    setLayoutDirection(Qt::LeftToRight);
}

} // namespace invermat
