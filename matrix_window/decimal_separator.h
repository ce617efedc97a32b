// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLocale;

namespace invermat {

// The locale's decimal separator when it is one ASCII character, else ".".
char DecimalSeparatorOf(const QLocale& locale);

// The separator of the cell texts: the user's locale as Qt reads it.
char CellDecimalSeparator();

} // namespace invermat
