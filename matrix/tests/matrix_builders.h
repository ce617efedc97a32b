// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/extended.h"
#include "matrix/matrix.h"
#include "matrix/tests/extended_printing.h"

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
                *os << " (" << i << "," << j << ")=" << Real48ToExtended(m(i, j)).ToDouble();
            }
        }
    }
    *os << " }";
}

} // namespace invermat

namespace invermat::testing {

using x87::Extended;

// A matrix element as a test writes it: a small integer, a double or an extended value,
// each converted exactly.
struct Entry {
    Entry(int value) : value(static_cast<double>(value)) {}
    Entry(double value) : value(value) {}
    Entry(Extended value) : value(value) {}

    Extended value;
};

inline Real48 Narrowed(Entry entry) {
    Real48 r;
    ExtendedToReal48(entry.value, r);
    return r;
}

// Rows given in full; the rest of the 20 x 20 storage is zero.
inline TMatrix MatrixOfRows(std::initializer_list<std::initializer_list<Entry>> rows) {
    TMatrix m;
    int i = 1;
    for (const auto& row : rows) {
        int j = 1;
        for (Entry value : row) {
            m(i, j++) = Narrowed(value);
        }
        ++i;
    }
    return m;
}

inline TMatrix FilledMatrix(int n, Entry value) {
    TMatrix m;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            m(i, j) = Narrowed(value);
        }
    }
    return m;
}

inline TMatrix ScaledIdentity(int n, Entry value) {
    TMatrix m;
    for (int i = 1; i <= n; ++i) {
        m(i, i) = Narrowed(value);
    }
    return m;
}

} // namespace invermat::testing
