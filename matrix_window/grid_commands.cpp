#include "matrix_window/grid_commands.h"

#include "matrix/inverse.h"
#include "matrix/real48.h"
#include "matrix_window/cell_walk.h"
#include "matrix_window/decimal_separator.h"
#include "matrix_window/float_to_str.h"
#include "matrix_window/message_box.h"
#include "matrix_window/str_to_float.h"
#include "matrix_window/tform1.h"
#include "matrix_window/window_state.h"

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

} // namespace

void ResizeGrid(std::uint8_t n) {
    StringGrid& grid = *Form1->Matrice;
    const int pitch = 2 * grid.GridLineWidth() + CellSize;
    const int width = pitch * n + 194;
    const int height = std::max(pitch * n + 50, MinFormHeight);
    Form1->SetOuterSize({width, height});

    grid.SetRowCount(n);
    grid.SetColCount(n);
    grid.SetDefaultColWidth(CellSize);
    grid.SetDefaultRowHeight(CellSize);
    const int formHeight = Form1->OuterSize().height();
    grid.move(GridLeft, (formHeight - pitch * n) / 2 - 15);

    // Round goes half to even, as the x87 does by default.
    int side = static_cast<int>(std::lrint(3.0L * n * grid.GridLineWidth() / 2 + 5)) +
               n * grid.DefaultRowHeight();
    if (FirstLayout) {
        side += FirstLayoutExtra;
    }
    grid.resize(side, side);

    ForEachCell(n, [&](int i, int j) { grid.SetCell(j - 1, i - 1, QString()); });
    grid.setVisible(true);
    FirstLayout = false;
}

void InvertGridMatrix(std::uint8_t n, TMatrix entry) {
    StringGrid& grid = *Form1->Matrice;
    const char separator = CellDecimalSeparator();
    TMatrix a = entry;
    bool badCells = false;
    ForEachCell(n, [&](int i, int j) {
        const QString text = grid.Cell(j - 1, i - 1);
        if (text.isEmpty()) {
            a(i, j) = Real48Zero;
            return;
        }
        try {
            ExtendedToReal48(StrToFloat(text.toStdString(), separator), a(i, j));
        } catch (const EConvertError&) {
            a(i, j) = Real48Zero;
            grid.SetCell(j - 1, i - 1, QString());
            badCells = true;
        }
    });
    if (badCells) {
        ShowMessage(QStringLiteral("Valeur(s) non numérique(s) dans la matrice!"));
        return;
    }

    TMatrix x;
    switch (IterativeInverse(n, a, x)) {
    case InversionOutcome::NullMatrix:
        ShowMessage(QStringLiteral("Matrice nulle!"));
        break;
    case InversionOutcome::SingularMatrix:
        ShowMessage(QStringLiteral("Matrice singulière!"));
        break;
    case InversionOutcome::Inverted:
        ForEachCell(n, [&](int i, int j) {
            grid.SetCell(
                j - 1, i - 1,
                QString::fromStdString(FloatToStrF(Real48ToExtended(x(i, j)), InversePrecision,
                                                   InverseDigits, separator)));
        });
        break;
    }
}

} // namespace invermat
