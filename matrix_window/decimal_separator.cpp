// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/decimal_separator.h"

#include <QLocale>

namespace invermat {

char DecimalSeparatorOf(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() > u' ' && point.at(0).unicode() < 0x7F) {
        return static_cast<char>(point.at(0).unicode());
    }
    return '.';
}

char CellDecimalSeparator() {
    return DecimalSeparatorOf(QLocale::system());
}

} // namespace invermat
