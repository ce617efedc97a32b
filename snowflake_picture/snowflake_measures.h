// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/extended.h"
#include "snowflake/koch_geometry.h"
#include "snowflake/snowflake.h"
#include "snowflake/step_control.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nivex {

// What the snowflake teaches, generation by generation: the number of sides, the perimeter and
// the enclosed area, each from the formula and measured on the vertex list, in pixels and
// relative to the triangle.
//
// The formulas, for the triangle of side s (the layout's, in pixels) at generation g:
//   sides      3 * 4^(g-1)
//   perimeter  3 * s * (4/3)^(g-1), without bound
//   area       A1 * (8/5 - 3/5 * (4/9)^(g-1)), A1 = sqrt(3)/4 * s^2, tending to 8/5 of A1
// The measures: the sum of the segments' lengths, and the area by the trapezoid rule
// (x_a + x_b) * (y_b - y_a) / 2 over the closed outline, both summed in x87::Extended in a fixed
// order (chunks of the list, each summed in the list's order, then the chunks' sums in order), so
// that they are the same bytes on every thread count and on the hardware and software paths.

// The formulas' ratios to the triangle at generation g.
x87::Extended FormulaPerimeterRatio(std::uint16_t generation);
x87::Extended FormulaAreaRatio(std::uint16_t generation);
// 8/5, the area's bound.
x87::Extended AreaBound();

struct GenerationMeasures {
    std::uint16_t Generation = 0;
    std::uint64_t Sides = 0;
    // The triangle's corners, which every generation keeps: they tell whose snowflake it is.
    Point Corner{};
    Point Apex{};
    Point RightCorner{};
    // The triangle's side s: from the corner to the right corner, a whole number of pixels.
    x87::Extended Side;

    // From the formulas, in pixels and square pixels.
    x87::Extended FormulaPerimeter;
    x87::Extended FormulaArea;
    // Measured on the list, and on the triangle's own three vertices.
    x87::Extended MeasuredPerimeter;
    x87::Extended MeasuredArea;
    x87::Extended TrianglePerimeter;
    x87::Extended TriangleArea;

    // Relative to the triangle: the formula's to the formula's triangle (3s, A1), the measure to
    // the measured triangle.
    x87::Extended FormulaPerimeterRatio() const;
    x87::Extended FormulaAreaRatio() const;
    x87::Extended MeasuredPerimeterRatio() const { return MeasuredPerimeter / TrianglePerimeter; }
    x87::Extended MeasuredAreaRatio() const { return MeasuredArea / TriangleArea; }

    bool SameTriangle(const GenerationMeasures& other) const noexcept;
};

// Fills in the formulas of a generation for the triangle of the measures (Side, corners).
void ApplyFormulas(GenerationMeasures& measures);

// Segments that a measure of the model's generation reports to its control: every segment once.
std::uint64_t MeasureUnits(const Snowflake& model);

// Measures the model's current generation, on up to `threads` threads (0: one per processor core),
// reporting the segments measured to the control; throws StepCancelled when it is cancelled
// meanwhile. The model must not change meanwhile; the calling thread must be set up for
// x87::Extended (x87::SetUpThread).
GenerationMeasures MeasureGeneration(const Snowflake& model, unsigned threads = 0,
                                     StepControl* control = nullptr);

// Segments summed in one chunk: the fixed order of the sums, whatever the thread count.
inline constexpr std::size_t MeasureChunkSegments = std::size_t{1} << 16;

// The measures of every generation reached, kept so that going back costs nothing. A model whose
// triangle differs from the table's starts a new table. Not for use from two threads at once:
// a step measures with MeasureGeneration, and the owner of the table keeps the result.
class MeasuresTable {
public:
    // The measures of the model's generation, when the table holds them.
    const GenerationMeasures* Find(const Snowflake& model) const;
    // Keeps the measures of a generation; those of another triangle empty the table first.
    void Keep(const GenerationMeasures& measures);
    // From the table, or measured (and kept) when it does not hold them.
    const GenerationMeasures& Measure(const Snowflake& model, unsigned threads = 0,
                                      StepControl* control = nullptr);
    void Clear() noexcept { rows_.clear(); }

    // By generation, from 1; only the generations reached, with no gaps in between unless a
    // front end kept them so.
    const std::vector<GenerationMeasures>& Rows() const noexcept { return rows_; }

private:
    std::vector<GenerationMeasures> rows_;
};

// The texts, in French, for the window and the page alike. Numbers take a decimal comma and a
// no-break space (U+00A0) between groups of three digits.

// `value` with `decimals` digits after the comma: FormatDecimal(28114.5362, 2) is "28 114,54".
std::string FormatDecimal(double value, int decimals);
// A whole number in groups of three: "50 331 648".
std::string FormatCount(std::uint64_t value);
// A small relative difference: "0" or "3,2 × 10⁻¹⁴".
std::string FormatRelativeDifference(double value);

// The table's columns.
enum class MeasureColumn : std::uint8_t {
    Generation,
    Sides,
    FormulaPerimeter,
    MeasuredPerimeter,
    FormulaPerimeterRatio,
    MeasuredPerimeterRatio,
    FormulaArea,
    MeasuredArea,
    FormulaAreaRatio,
    MeasuredAreaRatio,
    Count
};
inline constexpr std::size_t MeasureColumnCount = static_cast<std::size_t>(MeasureColumn::Count);

std::string MeasureColumnTitle(MeasureColumn column);
// The cell of a row: pixels with their unit ("28 114,536 px", "171 487,2 px²"), ratios to the
// triangle ("× 23,213244").
std::string MeasureCell(const GenerationMeasures& measures, MeasureColumn column);
// A sentence for a screen reader, or a tooltip: everything of a row, formula and measure.
std::string MeasureSummary(const GenerationMeasures& measures);
// What the view says while it measures a generation: "Mesure de la génération 9…".
std::string MeasuringText(std::uint16_t generation);

// The plot of perimeter and area by generation, both relative to the triangle: the perimeter
// rising without bound, the area levelling off below 8/5.
struct MeasurePlotPoint {
    std::uint16_t Generation;
    double Perimeter;
    double Area;
};
std::vector<MeasurePlotPoint> MeasurePlot(const MeasuresTable& table);
// Its title, what assistive tools say of it, its series' names and the area's bound, in French.
std::string MeasurePlotTitle();
std::string MeasurePlotDescription();
std::string MeasurePlotPerimeterName();
std::string MeasurePlotAreaName();
std::string MeasurePlotBoundName();

} // namespace nivex
