// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/grid_commands.h"

#include "matrix/inverse.h"
#include "matrix/real48.h"
#include "matrix_window/cell_walk.h"
#include "matrix_window/float_to_str.h"
#include "matrix_window/random_generator.h"
#include "matrix_window/str_to_float.h"
#include "matrix_window/string_grid.h"

#include <algorithm>
#include <cmath>

namespace invermat {

namespace {

constexpr int CellSize = 50;
constexpr int GridLeft = 164;
constexpr int MinFormHeight = 364;
constexpr int FirstLayoutExtra = 9;

// The fixed format of the inverse: 7 significant digits, 6 decimals.
constexpr int InversePrecision = 7;
constexpr int InverseDigits = 6;

// i and j count from 1 as in the matrix, the grid's cells from 0 with the column first: i = 2, j =
// 3 goes to column 2, row 1.
void SetCellNumber(StringGrid& grid, int i, int j, const Real48& value, char separator) {
    grid.SetCell(j - 1, i - 1,
                 QString::fromStdString(FloatToStr(Real48ToExtended(value), separator)));
}

void SetCellFixed(StringGrid& grid, int i, int j, const Real48& value, char separator) {
    grid.SetCell(j - 1, i - 1,
                 QString::fromStdString(FloatToStrF(Real48ToExtended(value), InversePrecision,
                                                    InverseDigits, separator)));
}

// Throws EConvertError for a text that is not a number.
void ReadCellNumber(const QString& text, char separator, Real48& destination) {
    ExtendedToReal48(StrToFloat(text.toStdString(), separator), destination);
}

} // namespace

QSize ResizeGrid(StringGrid& grid, std::uint8_t n, bool firstLayout) {
    // With 1-pixel lines the pitch is 52. For n = 4 the window is 4 × 52 + 194 = 402 wide and, as
    // 258 is below the minimum, 364 high; the grid's top is then (364 - 208) / 2 - 15 = 63.
    const int pitch = 2 * grid.GridLineWidth() + CellSize;
    const QSize outer(pitch * n + 194, std::max(pitch * n + 50, MinFormHeight));

    grid.SetRowCount(n);
    grid.SetColCount(n);
    grid.SetDefaultColWidth(CellSize);
    grid.SetDefaultRowHeight(CellSize);
    grid.move(GridLeft, (outer.height() - pitch * n) / 2 - 15);

    // Round goes half to even, as the x87 does by default.
    int side = static_cast<int>(std::lrint(3.0L * n * grid.GridLineWidth() / 2 + 5)) +
               n * grid.DefaultRowHeight();
    // With 1-pixel lines and 50-pixel rows, n = 4 gives 6 + 5 + 200 = 211, or 220 at the first
    // layout. For n = 5 the rounded part is 12.5, which goes to 12.
    if (firstLayout) {
        side += FirstLayoutExtra;
    }
    grid.resize(side, side);

    ForEachCell(n, [&](int i, int j) { grid.SetCell(j - 1, i - 1, QString()); });
    grid.setVisible(true);
    return outer;
}

void FillGridRandomly(StringGrid& grid, std::uint8_t n, char separator) {
    ForEachCell(n, [&](int i, int j) {
        const int r = Random(40);
        Real48 value;
        // The draw runs from 0 to 39, so 20 - r covers 20 down to -19. The value passes through
        // Real48, the type the matrix is computed in, before it becomes text.
        ExtendedToReal48(x87::Extended(20 - r), value);
        SetCellNumber(grid, i, j, value, separator);
    });
}

void ClearGrid(StringGrid& grid, std::uint8_t n) {
    ForEachCell(n, [&](int i, int j) { grid.SetCell(j - 1, i - 1, QStringLiteral("0")); });
}

GridInversion InvertGridMatrix(StringGrid& grid, std::uint8_t n, char separator) {
    // Only the n x n block takes part in the inversion; the rest stays zero.
    TMatrix a{};
    // The scan goes on after a bad cell, so one pass empties them all and the user gets a single
    // message.
    bool badCells = false;
    ForEachCell(n, [&](int i, int j) {
        const QString text = grid.Cell(j - 1, i - 1);
        // An empty cell counts as 0: its element keeps the zero that a{} gave it, and the cell
        // stays empty.
        if (text.isEmpty()) {
            return;
        }
        try {
            ReadCellNumber(text, separator, a(i, j));
        } catch (const EConvertError&) {
            a(i, j) = Real48Zero;
            grid.SetCell(j - 1, i - 1, QString());
            badCells = true;
        }
    });
    if (badCells) {
        return GridInversion::NonNumeric;
    }

    TMatrix x;
    // The failing outcomes return before any cell is written, so the user's matrix stays in the
    // grid. x is read only after Inverted.
    switch (IterativeInverse(n, a, x)) {
    case InversionOutcome::NullMatrix:
        return GridInversion::NullMatrix;
    case InversionOutcome::SingularMatrix:
        return GridInversion::SingularMatrix;
    case InversionOutcome::Inverted:
        break;
    }
    ForEachCell(n, [&](int i, int j) { SetCellFixed(grid, i, j, x(i, j), separator); });
    return GridInversion::Inverted;
}

QString MessageOf(GridInversion result) {
    // With no default case, a compiler that checks switches can warn when an added result has no
    // message.
    switch (result) {
    case GridInversion::NonNumeric:
        return QStringLiteral("Valeur(s) non numérique(s) dans la matrice!");
    case GridInversion::NullMatrix:
        return QStringLiteral("Matrice nulle!");
    case GridInversion::SingularMatrix:
        return QStringLiteral("Matrice singulière!");
    case GridInversion::Inverted:
        break;
    }
    return {};
}

} // namespace invermat
