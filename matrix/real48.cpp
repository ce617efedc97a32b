#include "matrix/real48.h"

#include "matrix/real48_rounding.h"

namespace invermat {

long double Real48ToExtended(Real48 value) {
    if (value.bytes[0] == 0) {
        return 0.0L;
    }
    std::uint64_t fraction = value.bytes[5] & 0x7F;
    for (int byte = 4; byte >= 1; --byte) {
        fraction = (fraction << 8) | value.bytes[byte];
    }
    NarrowedValue unpacked;
    unpacked.negative = (value.bytes[5] & 0x80) != 0;
    unpacked.exponent = value.bytes[0];
    unpacked.bits = (std::uint64_t{1} << 39) | fraction;
    return WidenNarrowed(unpacked);
}

void ExtendedToReal48(long double value, Real48& destination) {
    destination = PackReal48(NarrowFields(SplitExtended(value)));
}

} // namespace invermat
