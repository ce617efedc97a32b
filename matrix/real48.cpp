// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/real48.h"

#include "matrix/real48_double.h"
#include "matrix/real48_rounding.h"

namespace invermat {

x87::Extended Real48ToExtended(Real48 value) {
#if EXTENDED_SOFTWARE
    return WidenFields(value);
#else
    // Through a double, which holds every six-byte value exactly and loads in one step.
    return Real48ToDouble(value);
#endif
}

void ExtendedToReal48(x87::Extended value, Real48& destination) {
    NarrowedValue narrowed;
    if (NarrowFields(SplitExtended(value), narrowed) == Real48Range::Overflow) {
        throw EOverflow();
    }
    destination = PackReal48(narrowed);
}

} // namespace invermat
