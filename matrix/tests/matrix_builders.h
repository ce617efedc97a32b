#pragma once

#include "matrix/matrix.h"

#include <cmath>
#include <initializer_list>
#include <ostream>

namespace invermat {

// Failure messages show the elements that are not zero, as values.
inline void PrintTo(const TMatrix& m, std::ostream* os) {
    *os << "{";
    for (int i = 1; i <= MaxOrder; ++i) {
        for (int j = 1; j <= MaxOrder; ++j) {
            if (m(i, j).bytes[0] != 0) {
                *os << " (" << i << "," << j << ")=" << Real48ToExtended(m(i, j));
            }
        }
    }
    *os << " }";
}

} // namespace invermat

namespace invermat::testing {

inline Real48 Narrowed(long double value) {
    Real48 r;
    ExtendedToReal48(value, r);
    return r;
}

// Rows given in full; the rest of the 20 x 20 storage is zero.
inline TMatrix MatrixOfRows(std::initializer_list<std::initializer_list<long double>> rows) {
    TMatrix m;
    int i = 1;
    for (const auto& row : rows) {
        int j = 1;
        for (long double value : row) {
            m(i, j++) = Narrowed(value);
        }
        ++i;
    }
    return m;
}

inline TMatrix FilledMatrix(int n, long double value) {
    TMatrix m;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            m(i, j) = Narrowed(value);
        }
    }
    return m;
}

inline TMatrix ScaledIdentity(int n, long double value) {
    TMatrix m;
    for (int i = 1; i <= n; ++i) {
        m(i, i) = Narrowed(value);
    }
    return m;
}

} // namespace invermat::testing
