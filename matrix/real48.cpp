#include "matrix/real48.h"

#include "matrix/real48_double.h"
#include "matrix/real48_rounding.h"

namespace invermat {

// Through a double, which holds every six-byte value exactly.
long double Real48ToExtended(Real48 value) {
    return Real48ToDouble(value);
}

void ExtendedToReal48(long double value, Real48& destination) {
    NarrowedValue narrowed;
    if (NarrowFields(SplitExtended(value), narrowed) == Real48Range::Overflow) {
        throw EOverflow();
    }
    destination = PackReal48(narrowed);
}

} // namespace invermat
