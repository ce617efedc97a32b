// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/convergence_report.h"

#include "matrix/stop_rules.h"
#include "matrix_cells/decimal_digits.h"
#include "matrix_cells/float_to_str.h"
#include "matrix_cells/grid_commands.h"
#include "matrix_cells/inverse_quality.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace invermat {

namespace {

// Turns the record of one inversion into the finished texts, table rows and plot data of the
// convergence view. BuildConvergenceReport passes one report through the Add helpers, which append
// to its lists, so their order of calls is the order in which facts and notes appear. Notes, rows
// and chart take their marked steps from the same functions, QuadraticTurn and KeptStep, and so
// agree on them. A norm's index is its step, index 0 being the residual before the first update.
// Comparisons and decades work on the extended value, not on a rounded double.
x87::Extended Value(Real48 norm) {
    return Real48ToExtended(norm);
}

// floor(log10 v) and ceil(log10 v) of a positive value, exactly.
int FloorDecade(x87::Extended v) {
    // The digits stand after the point, 0.d × 10^e, so the leading one weighs 10^(e-1): 0.05 has e
    // = -1 and gives -2. Zero has no leading digit, hence the need for a positive v.
    const DecimalDigits number = ExactDecimalDigits(v);
    return number.exponent - 1;
}

int CeilDecade(x87::Extended v) {
    const DecimalDigits number = ExactDecimalDigits(v);
    // The digit 1 alone is an exact power of ten and its own ceiling: 1 is 0.1 × 10^1 and gives 0,
    // while 2 gives 1.
    return number.digits == "1" ? number.exponent - 1 : number.exponent;
}

std::string Superscript(int exponent) {
    // These digits take several bytes each in UTF-8, so the table holds strings, not chars.
    static constexpr std::array<const char*, 10> Digits{"⁰", "¹", "²", "³", "⁴",
                                                        "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = exponent < 0 ? "⁻" : "";
    for (const char digit : std::to_string(exponent < 0 ? -exponent : exponent)) {
        text += Digits[static_cast<std::size_t>(digit - '0')];
    }
    return text;
}

std::string Short(x87::Extended value, char separator) {
    return FloatToStrG(value, 3, separator);
}

std::string Short(double value, char separator) {
    return Short(x87::Extended(value), separator);
}

std::string VerdictOf(const InversionRecord& record) {
    if (!record.result) {
        return record.failure;
    }
    if (*record.result == GridInversion::Inverted) {
        return "inversée";
    }
    return MessageOf(*record.result);
}

std::string CellName(const CellPlace& cell) {
    return "la case ligne " + std::to_string(cell.row) + ", colonne " +
           std::to_string(cell.column) + " (« " + cell.text + " »)";
}

void AddQuality(const InversionRecord& record, char separator, ConvergenceReport& report) {
    const InverseQuality quality = AssessInverse(record);
    // An empty result compares unequal to any enumerator, so an interrupted calculation counts as
    // not inverted.
    const bool inverted = record.result == GridInversion::Inverted;
    if (quality.computedResidual) {
        report.facts.push_back({"Résidu de l'inverse calculé (six octets)",
                                Short(Value(*quality.computedResidual), separator)});
    }
    if (inverted) {
        report.facts.push_back(
            {"Résidu de l'inverse affiché (six décimales)",
             quality.shownResidual ? Short(Value(*quality.shownResidual), separator)
                                   : std::string("débordement")});
    }
    const std::string exactly = "En arithmétique exacte, la matrice ";
    switch (quality.exact) {
    case InverseQuality::Exact::NotCompared:
        break;
    case InverseQuality::Exact::NotExact:
        report.notes.push_back("Pas de comparaison avec l'inverse exact : " +
                               CellName(quality.notExactCell) + " n'est pas un décimal d'au plus " +
                               std::to_string(ExactCellDigits) + " chiffres compris entre 1E-" +
                               std::to_string(ExactCellDigits) + " et 1E" +
                               std::to_string(ExactCellDigits) + ".");
        break;
    case InverseQuality::Exact::Singular:
        report.facts.push_back({"Inverse exact", "aucun : déterminant nul"});
        // A matrix singular as typed can still have been inverted, since rounding its cells to six
        // bytes may make it regular; the added sentence explains the apparent contradiction.
        report.notes.push_back(
            exactly + "est singulière : son déterminant est nul." +
            (inverted ? " L'inverse trouvé est celui de la matrice arrondie aux six octets." : ""));
        break;
    case InverseQuality::Exact::Invertible:
        report.facts.push_back({"Conditionnement ‖A‖∞ ‖A⁻¹‖∞", Short(quality.condition, separator)});
        if (quality.computedDistance) {
            report.facts.push_back({"Écart relatif ‖X − A⁻¹‖∞ / ‖A⁻¹‖∞, inverse calculé",
                                    Short(*quality.computedDistance, separator)});
        }
        if (quality.shownDistance) {
            report.facts.push_back({"Écart relatif ‖X − A⁻¹‖∞ / ‖A⁻¹‖∞, inverse affiché",
                                    Short(*quality.shownDistance, separator)});
        }
        if (inverted) {
            report.notes.push_back("L'inverse exact A⁻¹ est calculé en fractions, par la méthode "
                                   "de Gauss-Jordan sur de grands entiers.");
        } else if (record.result == GridInversion::NullMatrix) {
            // The null verdict rests on the product of the two norms, so small elements suffice:
            // 1E-6 times the identity has the product 1E-12, yet an exact inverse.
            report.notes.push_back(exactly + "n'est pas nulle : elle est inversible, et ne "
                                             "compte pour nulle qu'au seuil du programme.");
        } else {
            report.notes.push_back(exactly + "est inversible : son conditionnement, " +
                                   Short(quality.condition, separator) +
                                   ", est trop grand pour les six octets.");
        }
        break;
    }
}

void AddProcessNotes(const InversionRecord& record, char separator, ConvergenceReport& report) {
    const std::vector<Real48>& norms = record.norms;
    // Without a norm there is no convergence to describe, so the reason stands alone. The return
    // also keeps norms.back() below from reading an empty vector.
    if (norms.empty()) {
        if (record.result == GridInversion::NullMatrix) {
            report.notes.push_back("La matrice compte pour nulle : ‖A‖₁ ‖A‖∞ ne dépasse pas "
                                   "1E-10, et aucun pas n'est fait.");
        } else if (record.result == GridInversion::NonNumeric) {
            report.notes.push_back("Aucun pas : des cases ne sont pas des nombres.");
        } else {
            report.notes.push_back("Le calcul s'arrête avant le premier pas : " + record.failure);
        }
        return;
    }
    const int last = static_cast<int>(norms.size()) - 1;
    // A step at least squares a residual below 1/10: 0.02 becomes 0.0004 or less, and one correct
    // digit becomes three. A turn at step 0 has its own wording, having no slow phase before it.
    if (const auto turn = QuadraticTurn(norms)) {
        if (*turn == 0) {
            report.notes.push_back("La convergence est quadratique dès le départ : le résidu est "
                                   "déjà sous 1/10, et chaque pas double au moins le nombre de "
                                   "chiffres exacts, jusqu'à ce que l'arrondi des six octets "
                                   "l'arrête.");
        } else {
            report.notes.push_back(
                "La convergence devient quadratique au pas " + std::to_string(*turn) +
                " : le résidu passe sous 1/10, et chaque pas double ensuite au moins le nombre "
                "de chiffres exacts, jusqu'à ce que l'arrondi des six octets l'arrête. Avant "
                "lui, les pas de la phase lente gagnent peu.");
        }
    } else {
        report.notes.push_back(
            "Le résidu ne passe jamais sous 1/10 : la convergence ne devient pas quadratique.");
    }
    if (!record.result) {
        report.notes.push_back("Le calcul s'interrompt après le pas " + std::to_string(last) +
                               " : " + record.failure);
    }
    const auto kept = KeptStep(norms);
    // A kept step before the last means that the later steps brought no smaller norm. Only an
    // Inverted result returns an inverse, so the note is limited to it.
    if (record.result == GridInversion::Inverted && kept && *kept != last) {
        report.notes.push_back(
            "Le résidu ne descend pas sous la tolérance : l'inverse rendu est la meilleure "
            "approximation, celle du pas " +
            std::to_string(*kept) + ", dont le résidu est sous le seuil de 1E-6.");
    }
    if (const auto plateau = FinalPlateau(norms)) {
        report.notes.push_back("Le résidu reste à " +
                               FloatToStrG(Value(norms.back()), 6, separator) + " du pas " +
                               std::to_string(plateau->first) + " au pas " +
                               std::to_string(plateau->last) +
                               " : l'arrondi des six octets l'empêche de descendre plus bas.");
    }
}

void AddRows(const InversionRecord& record, char separator, ConvergenceReport& report) {
    const std::vector<Real48>& norms = record.norms;
    const auto turn = QuadraticTurn(norms);
    // Left empty unless an inverse was returned, so no row of a failed run is marked as the
    // returned one.
    const auto kept = record.result == GridInversion::Inverted ? KeptStep(norms) : std::nullopt;
    for (int k = 0; k < static_cast<int>(norms.size()); ++k) {
        ConvergenceRow row;
        row.step = k;
        row.norm = norms[static_cast<std::size_t>(k)];
        row.value = Value(row.norm).ToDouble();
        row.stepText = std::to_string(k);
        row.normText = FloatToStr(Value(row.norm), separator);
        const auto digits = CorrectDigits(row.norm);
        row.digitsText = digits ? std::to_string(*digits) : "tous";
        // An empty optional never equals k, so without a turn or a kept step both flags stay
        // false.
        row.turn = turn == k;
        row.kept = kept == k;
        if (row.turn) {
            row.note = "tournant quadratique";
        }
        if (row.kept) {
            row.note += row.note.empty() ? "inverse rendu" : " ; inverse rendu";
        }
        report.rows.push_back(std::move(row));
    }
}

void AddChart(const InversionRecord& record, char separator, ConvergenceReport& report) {
    ConvergenceChart& chart = report.chart;
    const std::vector<Real48>& norms = record.norms;
    // Starting from the tolerance and from 1 keeps both on the axis whatever the norms are, and
    // gives a range even when there are none.
    x87::Extended lowest = Value(Tolerance);
    x87::Extended highest(1.0);
    bool zeros = false;
    for (int k = 0; k < static_cast<int>(norms.size()); ++k) {
        const x87::Extended value = Value(norms[static_cast<std::size_t>(k)]);
        // A zero must not reach lowest, because FloorDecade needs a positive value; it is only
        // remembered for the note.
        if (value == x87::Extended()) {
            zeros = true;
            continue;
        }
        chart.points.push_back({k, value.ToDouble()});
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    chart.lines.push_back({Value(Tolerance).ToDouble(), "tolérance " + Short(Value(Tolerance), separator)});
    const auto kept = KeptStep(norms);
    const int last = static_cast<int>(norms.size()) - 1;
    // Without norms last is -1 and kept is empty, so kept is tested before it is read. Lowering
    // lowest to the threshold makes sure that its line falls within the axis.
    if (record.result == GridInversion::Inverted && kept && *kept != last) {
        chart.lines.push_back({FloorTolerance.ToDouble(), "seuil " + Short(FloorTolerance, separator)});
        lowest = std::min(lowest, FloorTolerance);
    }
    // The turn may be a step of zero norm, which CorrectDigits reports as having every digit; it
    // has no point on the plot to mark.
    if (const auto turn = QuadraticTurn(norms); turn && Value(norms[static_cast<std::size_t>(*turn)]) != x87::Extended()) {
        chart.turn = ChartPoint{*turn, Value(norms[static_cast<std::size_t>(*turn)]).ToDouble()};
        chart.turnLabel = "tournant quadratique, pas " + std::to_string(*turn);
    }

    chart.lowDecade = FloorDecade(lowest);
    // At least one decade gives the axis a height and keeps the stride from being 0, by which the
    // loop below would divide.
    chart.highDecade = std::max(CeilDecade(highest), chart.lowDecade + 1);
    const int decades = chart.highDecade - chart.lowDecade;
    // Seven labels at most, at whole multiples of the stride.
    const int stride = (decades + 5) / 6;
    for (int d = chart.lowDecade; d <= chart.highDecade; ++d) {
        // From -11 to 0 there are 11 decades, so the stride is 16 / 6 = 2 and the labels stand at
        // -10, -8 and so on up to 0. A negative d leaves a negative remainder, which the added
        // stride lifts: -11 gives -1, then 1, and no label.
        if (((d % stride) + stride) % stride == 0) {
            chart.decadeTicks.push_back({static_cast<double>(d), "10" + Superscript(d)});
        }
    }

    chart.stepMax = std::max(last, 1);
    static constexpr std::array Spacings{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
    int spacing = Spacings.back();
    for (const int candidate : Spacings) {
        // The finest spacing with at most eleven labels wins: for 37 steps, 37 / 2 = 18 is too
        // many and 37 / 5 = 7 fits, so labels run from 0 to 35 by fives. From 11000 steps on the
        // spacing stays 1000.
        if (chart.stepMax / candidate <= 10) {
            spacing = candidate;
            break;
        }
    }
    for (int step = 0; step <= chart.stepMax; step += spacing) {
        chart.stepTicks.push_back({static_cast<double>(step), std::to_string(step)});
    }

    // Axes, ticks and lines are ready by now, so an empty plot still has them. What follows calls
    // front() and back(), which need a norm.
    if (norms.empty()) {
        chart.note = "Aucun pas à tracer.";
        chart.description = chart.note;
        return;
    }
    if (zeros) {
        chart.note = "Un résidu nul n'a pas de place sur l'échelle logarithmique : le tableau le "
                     "donne.";
    }
    chart.description = "Résidu ‖I − X·A‖∞ à chaque pas, sur une échelle logarithmique, de " +
                        Short(Value(norms.front()), separator) + " au pas 0 à " +
                        Short(Value(norms.back()), separator) + " au pas " +
                        std::to_string(last) + " ; le tableau donne chaque valeur.";
}

} // namespace

std::optional<int> CorrectDigits(Real48 norm) {
    const x87::Extended value = Value(norm);
    // Zero has no logarithm and is set apart; callers must take the empty answer as the best case,
    // not as a missing value.
    if (value == x87::Extended()) {
        return std::nullopt;
    }
    const DecimalDigits number = ExactDecimalDigits(value);
    // value lies in [10^(e-1), 10^e), and is 10^(e-1) only for the digit 1 alone.
    const int digits = number.digits == "1" ? 1 - number.exponent : -number.exponent;
    // 0.003 is 0.3 × 10^-2 and gives 2; 20 is 0.2 × 10^2 and gives -2, raised to 0.
    return std::max(digits, 0);
}

std::optional<int> QuadraticTurn(const std::vector<Real48>& norms) {
    for (int k = 0; k < static_cast<int>(norms.size()); ++k) {
        const auto digits = CorrectDigits(norms[static_cast<std::size_t>(k)]);
        // No digit count means a zero norm, which has turned as well. The norms 0.9, 0.3, 0.02
        // turn at step 2.
        if (!digits || *digits >= 1) {
            return k;
        }
    }
    return std::nullopt;
}

std::optional<int> KeptStep(const std::vector<Real48>& norms) {
    std::optional<int> kept;
    for (int k = 0; k < static_cast<int>(norms.size()); ++k) {
        // The strict comparison leaves a tie with the earlier step: 0.5, 0.01, 0.01 keeps step 1.
        if (!kept || Value(norms[static_cast<std::size_t>(k)]) <
                         Value(norms[static_cast<std::size_t>(*kept)])) {
            kept = k;
        }
    }
    return kept;
}

std::optional<Plateau> FinalPlateau(const std::vector<Real48>& norms) {
    if (norms.empty() || !(Value(norms.back()) > Value(Tolerance))) {
        return std::nullopt;
    }
    const int last = static_cast<int>(norms.size()) - 1;
    int first = last;
    // Walks back from the end, so an earlier run of equal norms does not count. Equality is that
    // of the six-byte values, with no margin.
    while (first > 0 && norms[static_cast<std::size_t>(first - 1)] == norms.back()) {
        --first;
    }
    // Three steps without change take four equal norms: steps 5 to 8 make a plateau, steps 6 to 8
    // do not.
    if (last - first < 3) {
        return std::nullopt;
    }
    return Plateau{first, last};
}

ConvergenceReport BuildConvergenceReport(const InversionRecord& record, char separator) {
    ConvergenceReport report;
    report.title = "Convergence";
    report.copyLabel = "Copier le tableau";
    report.columns = {"Pas", "Résidu ‖I − X·A‖∞", "Chiffres exacts", "Remarque"};
    ConvergenceChart& chart = report.chart;
    chart.stepTitle = "Pas";
    chart.normTitle = "Résidu ‖I − X·A‖∞";
    chart.seriesLabel = "Résidu";
    if (!record.done) {
        report.placeholder =
            "Aucune inversion encore : la vue suit chaque clic sur « Inversion ».";
        // AddChart still supplies the axes and the tolerance line. It writes a note and a
        // description of its own, so the placeholder has to be set after it.
        AddChart(record, separator, report);
        chart.note = report.placeholder;
        chart.description = report.placeholder;
        return report;
    }
    report.available = true;
    report.facts.push_back({"Verdict", VerdictOf(record)});
    report.facts.push_back({"Ordre", std::to_string(record.n)});
    // The norms include the starting residual, so five norms mean four updates. The empty case is
    // split off because the unsigned size() - 1 would wrap round.
    report.facts.push_back({"Pas de mise à jour", record.norms.empty()
                                                      ? std::string("aucun")
                                                      : std::to_string(record.norms.size() - 1)});
    if (record.scaled) {
        const x87::Extended t = Value(record.normProduct);
        const std::string product = FloatToStr(record.columnNorm, separator) + " × " +
                                    FloatToStr(record.rowNorm, separator);
        // For a null matrix the quotient 1 / t is not formed, as t may be zero.
        report.facts.push_back(
            {"Échelle de départ, X₀ = Aᵀ / (‖A‖₁ ‖A‖∞)",
             record.result == GridInversion::NullMatrix
                 ? "aucune : " + product + " ne dépasse pas 1E-10"
                 : "1 / (" + product + ") = 1 / " + FloatToStr(t, separator) + " ≈ " +
                       FloatToStrG(x87::Extended(1.0) / t, 6, separator)});
    }
    report.facts.push_back({"Tolérance d'arrêt", Short(Value(Tolerance), separator)});
    // The notes of the iteration first, then those of the exact comparison.
    AddProcessNotes(record, separator, report);
    AddQuality(record, separator, report);
    AddRows(record, separator, report);
    AddChart(record, separator, report);
    return report;
}

std::string TableText(const ConvergenceReport& report) {
    // Tabs only part the fields, so an empty note still leaves its tab and each line keeps its
    // columns. The fields of a row must follow the order of report.columns.
    const auto line = [](const std::vector<std::string>& fields) {
        std::string text;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (k > 0) {
                text += '\t';
            }
            text += fields[k];
        }
        return text;
    };
    std::string text = line(report.columns);
    for (const ConvergenceRow& row : report.rows) {
        text += '\n';
        text += line({row.stepText, row.normText, row.digitsText, row.note});
    }
    return text;
}

} // namespace invermat
