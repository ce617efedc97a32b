// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLocale;

namespace invermat {

// The cell texts' separator under a locale.
char DecimalSeparatorOf(const QLocale& locale);

// The separator of the cell texts: the user's locale as Qt reads it.
char CellDecimalSeparator();

} // namespace invermat
