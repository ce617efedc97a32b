// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/inverse.h"
#include "matrix/stop_rules.h"
#include "matrix/tests/random_fill.h"
#include "matrix_cells/cell_value.h"
#include "matrix_cells/convergence_report.h"
#include "matrix_cells/float_to_str.h"
#include "matrix_cells/grid_commands.h"
#include "matrix_cells/inverse_quality.h"
#include "worked_examples.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace invermat {
namespace {

using Texts = std::vector<std::string>;

// Checks the rules that read a sequence of residual norms on short hand-made sequences, then the
// whole report on a table of matrices. For a table case the fixture writes the cells, inverts them
// with a record and builds the report from that record. The tests compare it with a separate run
// of the iteration, with the same command run without a record, and with the quality assessment.
// Norms are compared for exact equality, so hand-made values are first narrowed to Real48, the
// type the iteration records.
Real48 Norm(double value) {
    Real48 norm;
    ExtendedToReal48(x87::Extended(value), norm);
    return norm;
}

std::vector<Real48> Norms(const std::vector<double>& values) {
    std::vector<Real48> norms;
    for (const double value : values) {
        norms.push_back(Norm(value));
    }
    return norms;
}

TEST(ConvergenceRules, CorrectDigitsAreThoseTheResidualBounds) {
    EXPECT_EQ(CorrectDigits(Norm(1.4)), 0);
    EXPECT_EQ(CorrectDigits(Norm(1.0)), 0);
    EXPECT_EQ(CorrectDigits(Norm(0.75)), 0);
    // Just above one tenth, so still no digit; 0.0974 below it is the first to count one. The
    // count is -log10 of the norm rounded down: 3.06e-5 gives 4.51, hence 4.
    EXPECT_EQ(CorrectDigits(Norm(0.1001129150390625)), 0);
    EXPECT_EQ(CorrectDigits(Norm(0.0974)), 1);
    EXPECT_EQ(CorrectDigits(Norm(0.00662)), 2);
    EXPECT_EQ(CorrectDigits(Norm(3.06e-5)), 4);
    EXPECT_EQ(CorrectDigits(Norm(7.28e-11)), 10);
    // Tolerance, 1e-10 narrowed, lies just above 1e-10.
    EXPECT_EQ(CorrectDigits(Tolerance), 9);
    // Zero has no finite logarithm, so there is no count to give.
    EXPECT_EQ(CorrectDigits(Real48Zero), std::nullopt);
}

TEST(ConvergenceRules, TheTurnIsTheFirstNormBelowOneTenth) {
    // Steps count from 0: the norms 1.05, 1.4, 0.73 and 0.37 are too large, and 0.097 at index 4
    // is the turn. The rise from 1.05 to 1.4 does not matter.
    EXPECT_EQ(QuadraticTurn(Norms({1.05, 1.4, 0.73, 0.37, 0.097, 0.0066})), 4);
    EXPECT_EQ(QuadraticTurn(Norms({0.05, 0.0025})), 0);
    // A zero norm counts as below one tenth.
    EXPECT_EQ(QuadraticTurn(Norms({0})), 0);
    EXPECT_EQ(QuadraticTurn(Norms({1.2, 1.3, 0.2})), std::nullopt);
    EXPECT_EQ(QuadraticTurn({}), std::nullopt);
}

TEST(ConvergenceRules, TheKeptStepIsTheFirstSmallest) {
    // 1e-7 stands at steps 2 and 4; the earlier one wins the tie.
    EXPECT_EQ(KeptStep(Norms({1, 0.5, 1e-7, 2e-7, 1e-7})), 2);
    EXPECT_EQ(KeptStep(Norms({1, 0.5, 1e-11})), 2);
    EXPECT_EQ(KeptStep({}), std::nullopt);
}

TEST(ConvergenceRules, APlateauIsAtLeastThreeStepsAboveTheTolerance) {
    // The four equal norms at steps 1 to 4 span three steps, the shortest run accepted. One norm
    // fewer spans two and is refused below, as is the same run at 1e-11, under the tolerance.
    const auto plateau = FinalPlateau(Norms({1, 1e-9, 1e-9, 1e-9, 1e-9}));
    ASSERT_TRUE(plateau.has_value());
    EXPECT_EQ(plateau->first, 1);
    EXPECT_EQ(plateau->last, 4);
    EXPECT_FALSE(FinalPlateau(Norms({1, 1e-9, 1e-9, 1e-9})).has_value());
    EXPECT_FALSE(FinalPlateau(Norms({1, 1e-11, 1e-11, 1e-11, 1e-11})).has_value());
}

// Matrices as the cells write them, row by row.
struct MatrixCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    int n;
    Texts cells;
    std::string verdict;
    // The index of the last norm, one less than their count; -1 when no norm was recorded, as for
    // the null matrix.
    int steps;
    int turn; // -1 for none
};

void PrintTo(const MatrixCase& c, std::ostream* os) {
    *os << c.name;
}

// Discards the first draws fills, then writes the next one as cell texts, row by row.
Texts FillTexts(int n, int draws = 0) {
    testing::RandomFill fill;
    for (int k = 0; k < draws; ++k) {
        fill.Next(n);
    }
    const TMatrix a = fill.Next(n);
    Texts texts;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            texts.push_back(FloatToStr(Real48ToExtended(a(i, j)), ','));
        }
    }
    return texts;
}

// H(i, j) = 1 / (i + j - 1) in the general format, which reads back as the same six bytes.
Texts HilbertTexts(int n) {
    Texts texts;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            // The quotient is taken in extended and narrowed to Real48 before it is written, so
            // the text stands for the six-byte value the cell will be read as.
            Real48 h;
            ExtendedToReal48(x87::Extended(1.0) / x87::Extended(i + j - 1.0), h);
            texts.push_back(FloatToStr(Real48ToExtended(h), ','));
        }
    }
    return texts;
}

Texts TridiagonalTexts(int n) {
    Texts texts;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            // Row 2 at order 4 reads -1, 2, -1, 0.
            texts.push_back(i == j ? "2" : (i - j == 1 || j - i == 1 ? "-1" : "0"));
        }
    }
    return texts;
}

// Built once, on the first call. The expected step counts pin the iteration's arithmetic: a change
// in rounding can move them. Hilbert matrices of orders 5 and 6 sit on either side of the singular
// verdict: both have an inverse, but the iteration reaches it only for order 5.
const std::vector<MatrixCase>& Matrices() {
    static const std::vector<MatrixCase> cases{
        {"order_2_worked", 2, {"4", "7", "2", "6"}, "inversée", 12, 9},
        {"order_2_diagonal", 2, {"1", "0", "0", "2"}, "inversée", 7, 4},
        {"order_3_first_fill", 3, FirstFill, "inversée", 15, 12},
        {"order_3_first_fill_inverse", 3, FirstFillInverse, "inversée", 15, 12},
        {"order_4_slow_start", 4, {"1", "2", "-17", "-11", "-12", "-5", "-17", "18", "-10", "5",
                                   "-5", "-6", "9", "-3", "-15", "-3"}, "inversée", 24, 17},
        {"order_5_fill", 5, FillTexts(5), "inversée", 13, 10},
        {"order_10_second_difference", 10, TridiagonalTexts(10), "inversée", 16, 13},
        {"order_20_first_fill", 20, FillTexts(20), "inversée", 25, 21},
        {"hilbert_5", 5, HilbertTexts(5), "inversée", 44, 41},
        {"hilbert_6", 6, HilbertTexts(6), "Matrice singulière!", 54, 51},
        {"singular_one_to_nine", 3, {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
         "Matrice singulière!", 84, -1},
        {"stalls_for_over_100_steps", 3, {"5", "4", "15", "-17", "16", "14", "20", "-4", "16"},
         "inversée", 106, 25},
        {"null", 3, Texts(9, "0"), "Matrice nulle!", -1, -1}};
    return cases;
}

class MatrixReports : public ::testing::TestWithParam<MatrixCase> {
protected:
    // The cells inverted as the window's button inverts them, with the record.
    void Invert() {
        const MatrixCase& c = GetParam();
        for (int k = 0; k < c.n * c.n; ++k) {
            // SetCell takes the column first: at order 3, k = 5 is column 2 of row 1, both from 0.
            cells.SetCell(k % c.n, k / c.n, c.cells[static_cast<std::size_t>(k)]);
        }
        InvertGridMatrix(cells, static_cast<std::uint8_t>(c.n), ',', record);
        // Must follow the command, which fills the record that the report is built from.
        report = BuildConvergenceReport(record, ',');
    }

    // GoogleTest makes a new fixture for each test, so no cells or record carry over from one case
    // to the next.
    CellTexts cells;
    InversionRecord record;
    ConvergenceReport report;
};

// The plotted and tabled norms are the iteration's own, bit for bit.
TEST_P(MatrixReports, ShowTheIterationsOwnNorms) {
    const MatrixCase& c = GetParam();
    Invert();
    TMatrix a;
    for (int k = 0; k < c.n * c.n; ++k) {
        if (!c.cells[static_cast<std::size_t>(k)].empty()) {
            // TMatrix takes the row first and counts from 1, unlike the cells: at order 3, k = 5
            // goes to a(2, 3).
            a(k / c.n + 1, k % c.n + 1) = CellValue(c.cells[static_cast<std::size_t>(k)], ',');
        }
    }
    TMatrix x;
    std::vector<Real48> norms;
    IterativeInverse(static_cast<std::uint8_t>(c.n), a, x, &norms);
    EXPECT_EQ(record.norms, norms);
    // The list starts with the norm at step 0. The cast comes before the subtraction, so an empty
    // list gives -1 instead of wrapping round as an unsigned size would.
    EXPECT_EQ(static_cast<int>(norms.size()) - 1, c.steps);
    // Fatal, because the loop below indexes the rows by the norms' count.
    ASSERT_EQ(report.rows.size(), norms.size());
    std::vector<ChartPoint> points;
    for (std::size_t k = 0; k < norms.size(); ++k) {
        const double value = Real48ToExtended(norms[k]).ToDouble();
        EXPECT_EQ(report.rows[k].norm, norms[k]);
        EXPECT_EQ(report.rows[k].value, value);
        EXPECT_EQ(report.rows[k].normText, FloatToStr(Real48ToExtended(norms[k]), ','));
        // Zero has no place on a logarithmic axis: its row stays in the table, but the chart has
        // no point for it.
        if (value != 0) {
            points.push_back({static_cast<int>(k), value});
        }
    }
    ASSERT_EQ(report.chart.points.size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        EXPECT_EQ(report.chart.points[k].step, points[k].step);
        EXPECT_EQ(report.chart.points[k].norm, points[k].norm);
    }
    // The verdict must stay the first of the facts.
    EXPECT_EQ(report.facts.front().value, c.verdict);
    // -1 stands for no turn, as in the table; it cannot be confused with a step.
    EXPECT_EQ(QuadraticTurn(norms).value_or(-1), c.turn);
}

// With the record or without it, the command leaves the same cells.
TEST_P(MatrixReports, LeaveTheCommandAsItWas) {
    const MatrixCase& c = GetParam();
    Invert();
    CellTexts plain;
    for (int k = 0; k < c.n * c.n; ++k) {
        plain.SetCell(k % c.n, k / c.n, c.cells[static_cast<std::size_t>(k)]);
    }
    // Same cells and separator, but no record is passed.
    InvertGridMatrix(plain, static_cast<std::uint8_t>(c.n), ',');
    for (int k = 0; k < c.n * c.n; ++k) {
        EXPECT_EQ(cells.Cell(k % c.n, k / c.n), plain.Cell(k % c.n, k / c.n));
    }
}

// The residual of the inverse as computed is that of the row the table marks as returned.
TEST_P(MatrixReports, MarkTheReturnedInverse) {
    Invert();
    const InverseQuality quality = AssessInverse(record);
    const auto kept = std::find_if(report.rows.begin(), report.rows.end(),
                                   [](const ConvergenceRow& row) { return row.kept; });
    if (record.result != GridInversion::Inverted) {
        // Without an inverse no row may be marked as kept, and there is no residual to compare.
        EXPECT_EQ(kept, report.rows.end());
        EXPECT_FALSE(quality.computedResidual.has_value());
        return;
    }
    // Fatal, as are the checks on the residual: both are dereferenced next.
    ASSERT_NE(kept, report.rows.end());
    ASSERT_TRUE(quality.computedResidual.has_value());
    EXPECT_EQ(*quality.computedResidual, kept->norm);
    // The turn marks exactly one row when there is one, and none otherwise.
    EXPECT_EQ(std::count_if(report.rows.begin(), report.rows.end(),
                            [](const ConvergenceRow& row) { return row.turn; }),
              QuadraticTurn(record.norms) ? 1 : 0);
}

// Names each test after its case, so a failure shows the matrix instead of an index.
INSTANTIATE_TEST_SUITE_P(Table, MatrixReports, ::testing::ValuesIn(Matrices()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace invermat
