// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix/real48.h"
#include "matrix_cells/inversion_record.h"

#include <optional>
#include <string>
#include <vector>

namespace invermat {

// The rules of the convergence view. Since I - X_{k+1}·A = (I - X_k·A)², a residual norm r
// bounds the normwise relative error of X, ‖X - A⁻¹‖ ≤ r ‖A⁻¹‖, and each step at least squares
// it once it is below 1.

// The correct decimal digits that a residual norm implies: floor(-log10 r), none from r = 1
// up; nullopt for a zero norm, with which every digit of the six bytes stands.
std::optional<int> CorrectDigits(Real48 norm);

// The step at which the convergence turns quadratic: the first whose norm is below 1/10, with
// a correct digit, from which each step at least doubles the correct digits until the
// six-byte rounding stops it. nullopt when no norm comes below 1/10.
std::optional<int> QuadraticTurn(const std::vector<Real48>& norms);

// The step whose approximation the iteration returns: the first to reach the smallest norm.
// nullopt for no norm.
std::optional<int> KeptStep(const std::vector<Real48>& norms);

// The last norms when they stay the same, above the tolerance, for at least three steps: the
// six-byte rounding holds the iteration there. {first step, last step}.
struct Plateau {
    int first = 0;
    int last = 0;
};
std::optional<Plateau> FinalPlateau(const std::vector<Real48>& norms);

// The view's contents, texts made: the front ends only draw them.
struct ReportFact {
    std::string label;
    std::string value;
};

struct ConvergenceRow {
    int step = 0;
    Real48 norm;
    double value = 0; // the norm, exactly
    std::string stepText;
    std::string normText;
    std::string digitsText;
    std::string note;
    bool turn = false;
    bool kept = false;
};

struct ChartPoint {
    int step = 0;
    double norm = 0;
};

struct ChartTick {
    double value = 0;
    std::string label;
};

struct ChartLine {
    double value = 0;
    std::string label;
};

// The plot of the norms against the steps, on a logarithmic axis: the points are the norms
// above zero, which such an axis can show, exactly as the iteration gave them; the decades
// run from 10^lowDecade to 10^highDecade, those of decadeTicks labelled (value: the exponent).
struct ConvergenceChart {
    std::string stepTitle;
    std::string normTitle;
    std::string seriesLabel;
    std::vector<ChartPoint> points;
    double stepMax = 1;
    std::vector<ChartTick> stepTicks;
    int lowDecade = -1;
    int highDecade = 0;
    std::vector<ChartTick> decadeTicks;
    std::vector<ChartLine> lines; // the stop tolerance, and the floor where it was used
    std::optional<ChartPoint> turn;
    std::string turnLabel;
    std::string note;        // what the plot leaves out, or why it is empty
    std::string description; // the plot in words, for a screen reader
};

struct ConvergenceReport {
    std::string title;
    bool available = false; // an Inversion has run
    std::string placeholder; // before that
    std::vector<ReportFact> facts;
    std::vector<std::string> notes;
    std::vector<std::string> columns;
    std::vector<ConvergenceRow> rows;
    ConvergenceChart chart;
    std::string copyLabel;
};

// The view of the last Inversion, numbers written with the separator.
ConvergenceReport BuildConvergenceReport(const InversionRecord& record, char separator);

// The table with its header, as tab-separated lines, for the clipboard.
std::string TableText(const ConvergenceReport& report);

} // namespace invermat
