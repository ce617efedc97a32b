// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/decimal_separator.h"

#include "matrix_cells/cell_separator.h"

#include <QLocale>

namespace invermat {

char DecimalSeparatorOf(const QLocale& locale) {
    return CellSeparatorOf(locale.decimalPoint().toStdString());
}

// Asks for the system locale, not the default one, so QLocale::setDefault() has no effect on the
// separator.
char CellDecimalSeparator() {
    return DecimalSeparatorOf(QLocale::system());
}

} // namespace invermat
