// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace nivex {

// The form's font, which the labels use: 13-pixel "MS Sans Serif", or Liberation Sans of the
// same size where that face is missing.
QFont FormFont();

} // namespace nivex
