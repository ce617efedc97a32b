#pragma once

#include <cmath>

namespace nivex {

// The two places where an extended intermediate loses precision. Everything else stays in
// long double, so these are the only steps that decide the last bits.

// Store into a double: round to nearest, ties to even, once.
inline double StoreDouble(long double x) {
    return static_cast<double>(x);
}

// To an integer, nearest with ties to even (the rounding mode the program runs under).
inline long long RoundHalfEven(long double x) {
    return std::llrint(x);
}

} // namespace nivex
