// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/inverse_quality.h"

#include "matrix/matrix.h"
#include "matrix_cells/cell_value.h"
#include "matrix_cells/decimal_text.h"

#include <algorithm>

namespace invermat {

namespace {

// Measures how good a computed inverse is in two ways: by the residual of its product with the
// matrix, in six-byte arithmetic, and by its distance from an exact inverse in big integers.
// AssessInverse leads: it takes the residuals first, then reads the recorded texts as exact
// decimals, inverts them and compares element by element. It returns early, with the later fields
// unset, when the texts are not exact decimals or the matrix is singular. Powers of ten are built
// from powers of five and a shift, and callers pass exponents of zero or more.
BigNatural PowerOfTen(int exponent) {
    BigNatural power(1);
    power.MultiplyByPowerOfFive(exponent);
    power.ShiftLeft(exponent);
    return power;
}

// x - num / den as a fraction |top| / bottom.
struct Fraction {
    BigNatural top;
    BigNatural bottom;
};

// Brings both values over one denominator, with the power of x on whichever side keeps everything
// an integer. For x = 0.25, significand 25 and exponent -2, and 1/3: scaled is 25 × 3 = 75, other
// becomes 1 × 100, bottom 3 × 100, and the result is 25/300.
Fraction Difference(const ExactValue& x, const BigInteger& num, const BigNatural& den) {
    BigInteger scaled(x.negative, Product(x.significand, den));
    BigInteger other = num;
    BigNatural bottom = den;
    if (x.exponent >= 0) {
        BigNatural magnitude = scaled.Magnitude();
        if (x.decimal) {
            magnitude = Product(magnitude, PowerOfTen(x.exponent));
        } else {
            magnitude.ShiftLeft(x.exponent);
        }
        // The magnitude carries no sign, so the sign is put back for the subtraction below.
        scaled = BigInteger(x.negative, std::move(magnitude));
    } else {
        BigNatural magnitude = other.Magnitude();
        if (x.decimal) {
            const BigNatural power = PowerOfTen(-x.exponent);
            magnitude = Product(magnitude, power);
            bottom = Product(bottom, power);
        } else {
            magnitude.ShiftLeft(-x.exponent);
            bottom.ShiftLeft(-x.exponent);
        }
        other = BigInteger(other.Negative(), std::move(magnitude));
    }
    return {(scaled - other).Magnitude(), std::move(bottom)};
}

// Forms I - X·A over the n x n block and rounds its largest row sum to six bytes. An EOverflow
// from the product, the subtraction or the norm gives nullopt.
std::optional<Real48> SixByteResidual(int n, const TMatrix& x, const TMatrix& a) {
    TMatrix identity;
    for (int i = 1; i <= n; ++i) {
        identity(i, i) = Real48One;
    }
    // n must fit in a byte; InvertGridMatrix sets record.n from one.
    const auto order = static_cast<std::uint8_t>(n);
    try {
        TMatrix product;
        MultiplyMatrices(order, x, a, product);
        TMatrix residual;
        SubtractMatrices(order, identity, product, residual);
        Real48 norm;
        ExtendedToReal48(RowSumNorm(order, residual), norm);
        return norm;
    } catch (const EOverflow&) {
        return std::nullopt;
    }
}

} // namespace

// Reads all the cells before scaling, since a row's denominator depends on its whole row. The
// caller must pass at least n * n texts; AssessInverse checks the size first.
std::optional<RationalRowsMatrix> ExactMatrixOfCells(int n, const std::vector<std::string>& cells,
                                                     char separator, CellPlace* where) {
    RationalRowsMatrix a;
    a.n = n;
    std::vector<ExactDecimal> values;
    for (int k = 0; k < n * n; ++k) {
        const std::string& text = cells[static_cast<std::size_t>(k)];
        const std::optional<ExactDecimal> value = ReadExactDecimal(text, separator);
        if (!value) {
            if (where != nullptr) {
                *where = {k / n + 1, k % n + 1, text};
            }
            return std::nullopt;
        }
        values.push_back(*value);
    }
    for (int i = 0; i < n; ++i) {
        // Starting from 0 keeps the denominator a whole number even if all exponents are positive.
        // The row 1.5, 0.25, 300 needs 2 decimals and becomes 150, 25, 30000 over 100.
        int decimals = 0;
        for (int j = 0; j < n; ++j) {
            decimals = std::max(decimals, -values[static_cast<std::size_t>(i * n + j)].exponent);
        }
        for (int j = 0; j < n; ++j) {
            const ExactDecimal& value = values[static_cast<std::size_t>(i * n + j)];
            // The power is never negative, as decimals is at least -exponent for each value of the
            // row.
            a.numerators.emplace_back(
                value.negative,
                Product(BigNatural(value.significand), PowerOfTen(value.exponent + decimals)));
        }
        a.rowDenominators.push_back(PowerOfTen(decimals));
    }
    return a;
}

ExactValue ExactValueOf(x87::Extended value) {
    // value = significand × 2^k, k = E - 16383 - 63, and k = -16445 for the denormals.
    const int biased = value.SignAndExponent() & 0x7FFF;
    ExactValue exact;
    // A zero is kept without its sign.
    exact.negative = (value.SignAndExponent() & 0x8000) != 0 && value.Significand() != 0;
    exact.significand = BigNatural(value.Significand());
    // For 1.0 the exponent field is 16383 and the significand 2^63, which gives -63.
    exact.exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
    return exact;
}

std::optional<ExactValue> ExactValueOfText(std::string_view text, char separator) {
    ExactValue exact;
    exact.decimal = true;
    // An empty cell is zero, as it is for the inversion itself.
    if (text.empty()) {
        return exact;
    }
    const std::optional<DecimalText> number = ScanDecimalText(text, separator);
    if (!number) {
        return std::nullopt;
    }
    std::string digits(number->integerDigits);
    digits += number->fractionDigits;
    exact.significand = BigNatural::FromDecimalDigits(digits);
    exact.negative = number->negative && !exact.significand.IsZero();
    // Each fraction digit joined to the integer digits lowers the exponent by one: 12.5E3 gives
    // 125 and 3 - 1 = 2, that is 12500.
    exact.exponent = number->exponent - static_cast<int>(number->fractionDigits.size());
    return exact;
}

double RowSumDistance(const ExactInverse& inverse, const std::vector<ExactValue>& x) {
    const int n = inverse.n;
    double largest = 0;
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        for (int j = 0; j < n; ++j) {
            const auto k = static_cast<std::size_t>(i * n + j);
            const Fraction term = Difference(x[k], inverse.numerators[k], inverse.denominator);
            // The terms are exact up to here; their sum is taken in double.
            sum += RatioToDouble(term.top, term.bottom);
        }
        largest = std::max(largest, sum);
    }
    return largest;
}

double RowSumNorm(const ExactInverse& inverse) {
    const int n = inverse.n;
    BigNatural largest;
    for (int i = 0; i < n; ++i) {
        BigNatural sum;
        for (int j = 0; j < n; ++j) {
            sum.Add(inverse.numerators[static_cast<std::size_t>(i * n + j)].Magnitude());
        }
        // All rows share one denominator, so the sums compare as integers and only the largest is
        // divided.
        if (Compare(sum, largest) > 0) {
            largest = sum;
        }
    }
    return RatioToDouble(largest, inverse.denominator);
}

double RowSumNorm(const RationalRowsMatrix& a) {
    const int n = a.n;
    double largest = 0;
    for (int i = 0; i < n; ++i) {
        BigNatural sum;
        for (int j = 0; j < n; ++j) {
            sum.Add(a.numerators[static_cast<std::size_t>(i * n + j)].Magnitude());
        }
        // Rows have denominators of their own here, so their sums can be compared only after
        // division.
        largest =
            std::max(largest, RatioToDouble(sum, a.rowDenominators[static_cast<std::size_t>(i)]));
    }
    return largest;
}

InverseQuality AssessInverse(const InversionRecord& record) {
    InverseQuality quality;
    const int n = record.n;
    const bool inverted = record.result == GridInversion::Inverted;
    std::vector<ExactValue> computed;
    std::vector<ExactValue> shown;
    if (inverted) {
        quality.computedResidual = SixByteResidual(n, record.x, record.a);
        TMatrix x;
        bool readable = true;
        for (int k = 0; k < n * n; ++k) {
            const std::string& text = record.written[static_cast<std::size_t>(k)];
            try {
                x(k / n + 1, k % n + 1) = CellValue(text, record.separator);
            } catch (const std::exception&) {
                // The loop goes on, because the exact values are still wanted for the distances.
                readable = false;
            }
            computed.push_back(ExactValueOf(Real48ToExtended(record.x(k / n + 1, k % n + 1))));
            // A text that cannot be read leaves shown shorter than computed, which is tested
            // before shownDistance is formed.
            if (const auto value = ExactValueOfText(text, record.separator)) {
                shown.push_back(*value);
            }
        }
        if (readable) {
            quality.shownResidual = SixByteResidual(n, x, record.a);
        }
        // True when a shown text could not be read back or when its products overflowed, as both
        // leave shownResidual empty.
        quality.shownOverflow = !quality.shownResidual.has_value();
    }

    // The typed matrix, once its cells have been read as numbers.
    if (record.result == GridInversion::NonNumeric ||
        record.cells.size() != static_cast<std::size_t>(n * n)) {
        // The exact comparison then stays NotCompared.
        return quality;
    }
    const std::optional<RationalRowsMatrix> a =
        ExactMatrixOfCells(n, record.cells, record.separator, &quality.notExactCell);
    if (!a) {
        quality.exact = InverseQuality::Exact::NotExact;
        return quality;
    }
    // Reached even if the iteration failed or found the matrix singular, so this verdict can
    // differ from the recorded result.
    const ExactInverse inverse = InvertExactly(*a);
    if (inverse.singular) {
        quality.exact = InverseQuality::Exact::Singular;
        return quality;
    }
    quality.exact = InverseQuality::Exact::Invertible;
    const double inverseNorm = RowSumNorm(inverse);
    // For the diagonal matrix 1, 0.01 the norms are 1 and 100, and the condition is 100.
    quality.condition = RowSumNorm(*a) * inverseNorm;
    if (inverted) {
        quality.computedDistance = RowSumDistance(inverse, computed) / inverseNorm;
        // RowSumDistance pairs elements by index, so it needs one value for each of them.
        if (shown.size() == computed.size()) {
            quality.shownDistance = RowSumDistance(inverse, shown) / inverseNorm;
        }
    }
    return quality;
}

} // namespace invermat
