// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/grid_commands.h"

#include "matrix/inverse.h"
#include "matrix/inversion_steps.h"
#include "matrix/real48.h"
#include "matrix_cells/cell_value.h"
#include "matrix_cells/cell_walk.h"
#include "matrix_cells/failure_text.h"
#include "matrix_cells/float_to_str.h"
#include "matrix_cells/random_generator.h"
#include "matrix_cells/str_to_float.h"

namespace invermat {

namespace {

// The fixed format of the inverse: 7 significant digits, 6 decimals.
constexpr int InversePrecision = 7;
constexpr int InverseDigits = 6;

// Element (i, j) lives in cell (j - 1, i - 1).
void SetElementText(CellTexts& cells, int i, int j, std::string text) {
    cells.SetCell(j - 1, i - 1, std::move(text));
}

const std::string& ElementText(const CellTexts& cells, int i, int j) {
    return cells.Cell(j - 1, i - 1);
}

} // namespace

bool OrderEventLaysOut(bool firstLayout, std::uint8_t order, int boxValue) {
    return firstLayout || boxValue != order;
}

GridLayout ResizeGrid(CellTexts& cells, std::uint8_t n, bool firstLayout) {
    ForEachCell(n, [&](int i, int j) { SetElementText(cells, i, j, {}); });
    return LayoutFor(n, firstLayout);
}

void FillGridRandomly(CellTexts& cells, std::uint8_t n, char separator) {
    ForEachCell(n, [&](int i, int j) {
        // r runs from 0 to 39, so 20 - r runs from 20 down to -19.
        const int r = Random(40);
        Real48 value;
        ExtendedToReal48(x87::Extended(20 - r), value);
        SetElementText(cells, i, j, FloatToStr(Real48ToExtended(value), separator));
    });
}

void ClearGrid(CellTexts& cells, std::uint8_t n) {
    ForEachCell(n, [&](int i, int j) { SetElementText(cells, i, j, "0"); });
}

GridInversion InvertGridMatrix(CellTexts& cells, std::uint8_t n, char separator) {
    InversionRecord record;
    // Fills a record and drops it, so that both overloads follow the same path.
    return InvertGridMatrix(cells, n, separator, record);
}

namespace {

// Copies the texts, reads them as numbers, forms the scale, inverts and writes back. The record is
// filled along the way rather than at the end, so that what was reached is still there when a step
// throws.
GridInversion InvertAndRecord(CellTexts& cells, std::uint8_t n, char separator,
                              InversionRecord& record) {
    // Must come before the reading pass, which empties bad cells: the record keeps what the user
    // typed in them.
    ForEachCell(n, [&](int i, int j) { record.cells.push_back(ElementText(cells, i, j)); });
    // Only the n x n block takes part in the inversion; the rest stays zero.
    TMatrix& a = record.a;
    bool badCells = false;
    ForEachCell(n, [&](int i, int j) {
        const std::string& text = ElementText(cells, i, j);
        if (text.empty()) {
            // Leaves this cell only. An empty text counts as zero, not as a bad cell, and the
            // element keeps its initial value.
            return;
        }
        try {
            a(i, j) = CellValue(text, separator);
        } catch (const EConvertError&) {
            a(i, j) = Real48Zero;
            SetElementText(cells, i, j, {});
            // The pass goes on after a bad cell, so one command empties all the cells that are not
            // numbers.
            badCells = true;
        }
    });
    if (badCells) {
        return GridInversion::NonNumeric;
    }

    // The first approximation's scale, as the iteration forms it; it fails where the
    // iteration's own would.
    record.rowNorm = RowSumNorm(n, a);
    record.columnNorm = ColumnSumNorm(n, a);
    // A state apart from the iteration's: only its normProduct is kept, and IterativeInverse
    // starts again from a.
    InversionState start;
    InitialApproximation(n, a, start);
    record.normProduct = start.normProduct;
    // Set after the three values above, so a throw while they are formed leaves it false.
    record.scaled = true;

    TMatrix& x = record.x;
    switch (IterativeInverse(n, a, x, &record.norms)) {
    case InversionOutcome::NullMatrix:
        // Here and for a singular matrix the cells keep their texts, since the inverse is written
        // only further down.
        return GridInversion::NullMatrix;
    case InversionOutcome::SingularMatrix:
        return GridInversion::SingularMatrix;
    case InversionOutcome::Inverted:
        break;
    }
    ForEachCell(n, [&](int i, int j) {
        SetElementText(
            cells, i, j,
            FloatToStrF(Real48ToExtended(x(i, j)), InversePrecision, InverseDigits, separator));
        // Read back from the cell, so the record holds the rounded text on show and not the full
        // value in x.
        record.written.push_back(ElementText(cells, i, j));
    });
    return GridInversion::Inverted;
}

} // namespace

GridInversion InvertGridMatrix(CellTexts& cells, std::uint8_t n, char separator,
                               InversionRecord& record) {
    // Wipes any earlier inversion, then sets the fields that need no computing before anything can
    // throw.
    record = InversionRecord{};
    record.done = true;
    record.n = n;
    record.separator = separator;
    try {
        record.result = InvertAndRecord(cells, n, separator, record);
        return *record.result;
    } catch (...) {
        // The result stays empty, which together with this text marks a command ended by an
        // exception. The caller still receives that exception.
        record.failure = FailureText(std::current_exception());
        throw;
    }
}

std::string MessageOf(GridInversion result) {
    switch (result) {
    case GridInversion::NonNumeric:
        return "Valeur(s) non numérique(s) dans la matrice!";
    case GridInversion::NullMatrix:
        return "Matrice nulle!";
    case GridInversion::SingularMatrix:
        return "Matrice singulière!";
    case GridInversion::Inverted:
        break;
    }
    return {};
}

} // namespace invermat
