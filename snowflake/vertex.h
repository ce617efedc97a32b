// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nivex {

// One vertex of the outline, in pixels, y growing downward.
struct TVertex {
    double X;
    double Y;
    TVertex* Next;
};

} // namespace nivex
