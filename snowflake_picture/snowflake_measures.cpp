// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_picture/snowflake_measures.h"

#include "extended/floating_environment.h"
#include "snowflake/parallel_runs.h"
#include "snowflake_picture/vertex_tree.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace nivex {

namespace {

using X = x87::Extended;

// base^n, exact while it holds in 64 bits, then by repeated products.
X Power(std::uint64_t base, std::uint32_t n) {
    std::uint64_t exact = 1;
    std::uint32_t done = 0;
    // The test comes before the product, so exact can't wrap: for base 4 the loop stops at 4^31 =
    // 2^62, since one more factor would need 65 bits. The base must not be 0, which would divide
    // by zero here.
    while (done < n && exact <= UINT64_MAX / base) {
        exact *= base;
        ++done;
    }
    // The x87 format has a 64-bit significand, so a 64-bit integer converts without rounding; only
    // the products below can round.
    X power(exact);
    for (; done < n; ++done) {
        power = power * X(base);
    }
    return power;
}

// (num/den)^n: one quotient of two exact powers while they hold, then repeated products.
X PowerOfRatio(std::uint64_t num, std::uint64_t den, std::uint32_t n) {
    // The larger of the two bounds how far the exact powers go.
    std::uint32_t exactSteps = 0;
    for (std::uint64_t p = 1; exactSteps < n && p <= UINT64_MAX / den; p *= den) {
        ++exactSteps;
    }
    // With both powers exact, the quotient is the single rounding: (4/9)^2 is 16/81 rounded once,
    // not a rounded 4/9 squared.
    X ratio = Power(num, exactSteps) / Power(den, exactSteps);
    for (std::uint32_t i = exactSteps; i < n; ++i) {
        ratio = ratio * X(num) / X(den);
    }
    return ratio;
}

// Twice-area and length of a run of the outline, summed in its order.
struct Sums {
    X Perimeter;
    X TwiceArea;
};

// A vertex in extended, converted once for both segments it ends.
struct ExtendedPoint {
    X x;
    X y;
    explicit ExtendedPoint(const TVertex& v) : x(v.X), y(v.Y) {}
};

// Adds one segment a to b. The area term is signed and not yet halved, so the callers take Abs and
// divide by 2 once at the end. From (0,0) to (3,4) the perimeter grows by 5 and the twice-area by
// 3 * 4 = 12.
inline void Add(Sums& sums, const ExtendedPoint& a, const ExtendedPoint& b) {
    const X dx = b.x - a.x;
    const X dy = b.y - a.y;
    sums.Perimeter = sums.Perimeter + Sqrt(dx * dx + dy * dy);
    sums.TwiceArea = sums.TwiceArea + (a.x + b.x) * dy;
}

// Reads four vertices: triangle[3] has to close the outline back at the first corner, because the
// trapezoid sum is an area only over a closed outline.
Sums SumTriangle(const TVertex* triangle) {
    Sums sums;
    ExtendedPoint a(triangle[0]);
    for (int i = 1; i <= 3; ++i) {
        const ExtendedPoint b(triangle[i]);
        Add(sums, a, b);
        a = b;
    }
    return sums;
}

// The segments of parents [first, first + count) of the tree's newest block, in the list's order:
// each parent a..b became a, p1, p2, p3, b.
Sums SumParents(const VertexTree& tree, std::uint64_t first, std::uint64_t count) {
    const TVertex* block = tree.Block(tree.Generation());
    // A parent starts where the one before it ended, and that end is the Next of the earlier
    // parent's p3. For first = 2 this is block[5].Next; parent 0 has no predecessor and starts at
    // the triangle's first vertex.
    const TVertex* a = first == 0 ? tree.Triangle() : block[3 * first - 1].Next;
    Sums sums;
    ExtendedPoint from(*a);
    const TVertex* p = block + 3 * first;
    for (std::uint64_t i = 0; i < count; ++i, p += 3) {
        const ExtendedPoint p1(p[0]);
        const ExtendedPoint p2(p[1]);
        const ExtendedPoint p3(p[2]);
        // The block holds only the three new vertices of each parent, so its end b is reached
        // through the link from p3.
        const ExtendedPoint b(*p[2].Next);
        Add(sums, from, p1);
        Add(sums, p1, p2);
        Add(sums, p2, p3);
        Add(sums, p3, b);
        // Parents follow each other in the list, so this end is the next start and needs no second
        // conversion.
        from = b;
    }
    return sums;
}

// hardware_concurrency may return 0 when the count is unknown; at least 1 must come out, as the
// worker count is later a divisor.
unsigned ThreadsToUse(unsigned threads) {
    return threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

// Generations count from 1. A generation of 0 would wrap the unsigned exponent to a huge step
// count. Generation 3 gives (4/3)^2 = 16/9.
x87::Extended FormulaPerimeterRatio(std::uint16_t generation) {
    return PowerOfRatio(4, 3, generation - 1u);
}

// Generation 1 gives (8 - 3) / 5 = 1, the triangle itself; generation 2 gives (8 - 3 * 4/9) / 5 =
// 4/3.
x87::Extended FormulaAreaRatio(std::uint16_t generation) {
    const X shrink = PowerOfRatio(4, 9, generation - 1u);
    return (X(8.0) - X(3.0) * shrink) / X(5.0);
}

x87::Extended AreaBound() {
    return X(8.0) / X(5.0);
}

x87::Extended GenerationMeasures::FormulaPerimeterRatio() const {
    // The qualification is needed: inside the member, the plain name finds the member itself,
    // which takes no argument.
    return nivex::FormulaPerimeterRatio(Generation);
}

x87::Extended GenerationMeasures::FormulaAreaRatio() const {
    return nivex::FormulaAreaRatio(Generation);
}

// Compares the corners exactly, with no tolerance, and ignores the generation and the other
// fields, so a record with only its corners filled in can be compared.
bool GenerationMeasures::SameTriangle(const GenerationMeasures& other) const noexcept {
    return Corner.X == other.Corner.X && Corner.Y == other.Corner.Y && Apex.X == other.Apex.X &&
           Apex.Y == other.Apex.Y && RightCorner.X == other.RightCorner.X &&
           RightCorner.Y == other.RightCorner.Y;
}

// Reads only Generation and Side, so both must be set before the call.
void ApplyFormulas(GenerationMeasures& m) {
    // Each generation multiplies the sides by 4, a shift of 2 bits: generation 3 gives 3 << 4 =
    // 48. The shift is valid for generations 1 to 32; at 32 it is 62 bits and the result still
    // fits.
    m.Sides = std::uint64_t{3} << (2 * (m.Generation - 1));
    m.FormulaPerimeter = X(3.0) * m.Side * nivex::FormulaPerimeterRatio(m.Generation);
    const X triangle = Sqrt(X(3.0)) * m.Side * m.Side / X(4.0);
    m.FormulaArea = triangle * nivex::FormulaAreaRatio(m.Generation);
}

std::uint64_t MeasureUnits(const Snowflake& model) {
    return 3 * model.SidesPerEdge();
}

// Fills in the corners and formulas first, then sums the triangle and the whole outline the same
// way, so that the measured ratios compare like with like. A cancel leaves by exception, so a
// partial result is never returned.
GenerationMeasures MeasureGeneration(const Snowflake& model, unsigned threads,
                                     StepControl* control) {
    assert(x87::ThreadIsSetUp());
    const VertexTree tree(model);
    const TVertex* triangle = tree.Triangle();
    GenerationMeasures m;
    m.Generation = model.Generation();
    m.Corner = {triangle[0].X, triangle[0].Y};
    m.Apex = {triangle[1].X, triangle[1].Y};
    m.RightCorner = {triangle[2].X, triangle[2].Y};
    // Only x is used, which takes the triangle's base to be horizontal.
    m.Side = X(triangle[2].X) - X(triangle[0].X);
    ApplyFormulas(m);
    const Sums ofTriangle = SumTriangle(triangle);
    m.TrianglePerimeter = ofTriangle.Perimeter;
    // The sign of the sum depends on the direction in which the outline runs; Abs makes the area
    // independent of it.
    m.TriangleArea = Abs(ofTriangle.TwiceArea) / X(2.0);

    Sums total;
    if (m.Generation == 1) {
        // The triangle has no parents to split into chunks. Reusing its sums makes both measured
        // ratios exactly 1.
        total = ofTriangle;
        if (control != nullptr) {
            control->Add(3);
        }
    } else {
        // Chunks of whole parents, the same whatever the threads; contiguous ranges of them per
        // thread, each chunk's sums in a place of its own.
        const std::uint64_t parents = VertexTree::Segments(m.Generation - 1);
        const std::uint64_t perChunk = MeasureChunkSegments / 4;
        // Rounded up, so a short last chunk still counts. A chunk is 65536 / 4 = 16384 parents:
        // generation 9 has 3 * 4^7 = 49152 parents and so 3 chunks, generation 8 has 12288 and so
        // 1.
        const std::size_t chunks = static_cast<std::size_t>((parents + perChunk - 1) / perChunk);
        std::vector<Sums> sums(chunks);
        // No more workers than chunks, so each has at least one to sum.
        const std::size_t workers = std::min<std::size_t>(ThreadsToUse(threads), chunks);
        std::atomic<bool> stopped{false};
        RunInParallel(workers, [&](std::size_t w) {
            // These bounds leave no gap or overlap, because one worker's end is the next one's
            // start. With 12 chunks and 5 workers the ranges start at 0, 2, 4, 7 and 9.
            const std::size_t from = chunks * w / workers;
            const std::size_t to = chunks * (w + 1) / workers;
            for (std::size_t c = from; c < to; ++c) {
                // Checked once per chunk, so a worker may finish up to 65536 segments before it
                // notices a cancel.
                if (control != nullptr && control->Cancelled()) {
                    stopped.store(true, std::memory_order_relaxed);
                    return;
                }
                const std::uint64_t first = c * perChunk;
                // The last chunk takes only the parents that remain.
                const std::uint64_t count = std::min(perChunk, parents - first);
                sums[c] = SumParents(tree, first, count);
                if (control != nullptr) {
                    control->Add(4 * count);
                }
            }
        });
        // Reading the flag and the sums here relies on RunInParallel returning only after its
        // workers have finished. The exception is thrown on the calling thread, and the incomplete
        // sums are dropped.
        if (stopped.load(std::memory_order_relaxed)) {
            throw StepCancelled();
        }
        // Rounded additions give different results in a different order, so the chunks are added
        // by index and not as the workers finish.
        for (const Sums& s : sums) {
            total.Perimeter = total.Perimeter + s.Perimeter;
            total.TwiceArea = total.TwiceArea + s.TwiceArea;
        }
    }
    // A cancel that comes as the last chunk ends still stops the measure, as the user asked.
    if (control != nullptr && control->Cancelled()) {
        throw StepCancelled();
    }
    m.MeasuredPerimeter = total.Perimeter;
    m.MeasuredArea = Abs(total.TwiceArea) / X(2.0);
    return m;
}

// Returns a pointer into the table, valid until Keep or Clear changes the rows, or null when the
// generation is not held for this triangle.
const GenerationMeasures* MeasuresTable::Find(const Snowflake& model) const {
    const std::uint16_t g = model.Generation();
    // Generation g sits at index g - 1, so 0 has no row.
    if (g == 0 || g > rows_.size()) {
        return nullptr;
    }
    const GenerationMeasures& row = rows_[g - 1];
    // A row whose Generation is 0 is a gap left by the resize in Keep.
    if (row.Generation != g) {
        return nullptr;
    }
    const TVertex* t = model.FirstVertex();
    // A record with only its corners set, which is all that SameTriangle reads.
    GenerationMeasures corners;
    corners.Corner = {t[0].X, t[0].Y};
    corners.Apex = {t[1].X, t[1].Y};
    corners.RightCorner = {t[2].X, t[2].Y};
    return row.SameTriangle(corners) ? &row : nullptr;
}

void MeasuresTable::Keep(const GenerationMeasures& measures) {
    // One filled row is enough to compare with, as rows of another triangle are cleared before a
    // new one goes in. Gaps are skipped because their corners are not set.
    const auto known = std::find_if(rows_.begin(), rows_.end(),
                                    [](const GenerationMeasures& r) { return r.Generation != 0; });
    if (known != rows_.end() && !known->SameTriangle(measures)) {
        rows_.clear();
    }
    if (rows_.size() < measures.Generation) {
        // Keeping generation 4 in an empty table makes four rows, the first three of them gaps
        // with Generation 0. The generation kept must be at least 1.
        rows_.resize(measures.Generation);
    }
    rows_[measures.Generation - 1] = measures;
}

const GenerationMeasures& MeasuresTable::Measure(const Snowflake& model, unsigned threads,
                                                 StepControl* control) {
    if (const GenerationMeasures* kept = Find(model)) {
        return *kept;
    }
    // When the measure is cancelled, its exception leaves before Keep runs and the table stays as
    // it was.
    Keep(MeasureGeneration(model, threads, control));
    // Keep has just stored the row at this index; the reference lasts until the table next
    // changes.
    return rows_[model.Generation() - 1];
}

// Texts.

namespace {

// A string and not a char, since U+00A0 takes two bytes in UTF-8.
constexpr const char* NoBreakSpace = "\u00a0";

// Digits in groups of three from the right.
std::string Grouped(std::string_view digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: for 1234567 a space goes in at i = 1 (6 left) and i = 4
        // (3 left), giving 1 234 567. The test of i keeps 123456 from starting with a space.
        if (i != 0 && (digits.size() - i) % 3 == 0) {
            out += NoBreakSpace;
        }
        out += digits[i];
    }
    return out;
}

std::string Superscript(int value) {
    static constexpr const char* Digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string out = value < 0 ? "⁻" : "";
    const std::string digits = std::to_string(value < 0 ? -value : value);
    for (const char d : digits) {
        out += Digits[d - '0'];
    }
    return out;
}

// printf's number, with a point for the decimal separator whatever the locale: a front end may
// have set the user's (Qt does), whose separator may be a comma. The C library's conversion,
// being exact, is the same on every platform.
std::string Printed(const char* format, int precision, double value) {
    // The largest finite double has 309 digits before the point, so up to 89 decimals fit with the
    // point and the terminator.
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, format, precision, value);
    // snprintf returns the length it wanted, which may exceed the buffer, or a negative number on
    // failure; the clamp keeps the copy inside the characters written.
    std::string text(buffer, static_cast<std::size_t>(std::clamp(length, 0, 399)));
    const std::string_view separator = std::localeconv()->decimal_point;
    const std::size_t at = separator.empty() ? std::string::npos : text.find(separator);
    if (separator == "." || at == std::string::npos) {
        return text;
    }
    // Cuts by the separator's own length, as a locale's separator may be longer than one byte.
    return text.substr(0, at) + "." + text.substr(at + separator.size());
}

std::string Pixels(const X& value, int decimals) {
    return FormatDecimal(value.ToDouble(), decimals) + NoBreakSpace + "px";
}

std::string SquarePixels(const X& value, int decimals) {
    return FormatDecimal(value.ToDouble(), decimals) + NoBreakSpace + "px²";
}

std::string Ratio(const X& value) {
    return "×" + std::string(NoBreakSpace) + FormatDecimal(value.ToDouble(), 6);
}

} // namespace

std::string FormatDecimal(double value, int decimals) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "—" : (value < 0 ? "−∞" : "∞");
    }
    // The sign is left out here and put back after rounding, when it is known whether a digit
    // other than zero shows.
    const std::string text = Printed("%.*f", decimals, std::fabs(value));
    const std::size_t point = text.find('.');
    // Without decimals there is no point, and substr up to npos takes the whole text.
    std::string out = Grouped(std::string_view(text).substr(0, point));
    if (point != std::string::npos) {
        out += ',';
        out += text.substr(point + 1);
    }
    // No minus sign for a value that shows as zero.
    const bool negative = std::signbit(value) && out.find_first_not_of("0,") != std::string::npos;
    // With 2 decimals, -0.004 shows as 0,00 without a sign and -0.006 as −0,01.
    return negative ? "−" + out : out;
}

std::string FormatCount(std::uint64_t value) {
    return Grouped(std::to_string(value));
}

// Takes a finite value: the text is split at its exponent's e, which a printed infinity or NaN
// lacks.
std::string FormatRelativeDifference(double value) {
    if (value == 0) {
        return "0";
    }
    const std::string text = Printed("%.*e", 1, std::fabs(value));
    const std::size_t e = text.find('e');
    // For 3.2e-14, atoi reads -14 from just after the e, and the mantissa is the 3.2 before it.
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string mantissa = text.substr(0, e);
    std::replace(mantissa.begin(), mantissa.end(), '.', ',');
    return (value < 0 ? "−" : "") + mantissa + NoBreakSpace + "×" + NoBreakSpace + "10" +
           Superscript(exponent);
}

std::string MeasureColumnTitle(MeasureColumn column) {
    switch (column) {
    case MeasureColumn::Generation:
        return "Génération";
    case MeasureColumn::Sides:
        return "Côtés";
    case MeasureColumn::FormulaPerimeter:
        return "Périmètre (formule)";
    case MeasureColumn::MeasuredPerimeter:
        return "Périmètre (mesuré)";
    case MeasureColumn::FormulaPerimeterRatio:
        return "Périmètre / triangle (formule)";
    case MeasureColumn::MeasuredPerimeterRatio:
        return "Périmètre / triangle (mesuré)";
    case MeasureColumn::FormulaArea:
        return "Aire (formule)";
    case MeasureColumn::MeasuredArea:
        return "Aire (mesurée)";
    case MeasureColumn::FormulaAreaRatio:
        return "Aire / triangle (formule)";
    case MeasureColumn::MeasuredAreaRatio:
        return "Aire / triangle (mesurée)";
    case MeasureColumn::Count:
        break;
    }
    // Count is the number of columns and not a column, so its title is empty.
    return {};
}

std::string MeasureCell(const GenerationMeasures& m, MeasureColumn column) {
    switch (column) {
    case MeasureColumn::Generation:
        return std::to_string(m.Generation);
    case MeasureColumn::Sides:
        return FormatCount(m.Sides);
    case MeasureColumn::FormulaPerimeter:
        return Pixels(m.FormulaPerimeter, 3);
    case MeasureColumn::MeasuredPerimeter:
        return Pixels(m.MeasuredPerimeter, 3);
    case MeasureColumn::FormulaPerimeterRatio:
        return Ratio(m.FormulaPerimeterRatio());
    case MeasureColumn::MeasuredPerimeterRatio:
        return Ratio(m.MeasuredPerimeterRatio());
    case MeasureColumn::FormulaArea:
        return SquarePixels(m.FormulaArea, 1);
    case MeasureColumn::MeasuredArea:
        return SquarePixels(m.MeasuredArea, 1);
    case MeasureColumn::FormulaAreaRatio:
        return Ratio(m.FormulaAreaRatio());
    case MeasureColumn::MeasuredAreaRatio:
        return Ratio(m.MeasuredAreaRatio());
    case MeasureColumn::Count:
        break;
    }
    return {};
}

std::string MeasureSummary(const GenerationMeasures& m) {
    // Subtracted and divided in extended, and only then narrowed: two nearly equal values rounded
    // to double first could lose the very digits that make up the gap. It is negative when the
    // measure is below the formula.
    const double perimeterGap =
        ((m.MeasuredPerimeter - m.FormulaPerimeter) / m.FormulaPerimeter).ToDouble();
    const double areaGap = ((m.MeasuredArea - m.FormulaArea) / m.FormulaArea).ToDouble();
    return "Génération " + std::to_string(m.Generation) + " : " + FormatCount(m.Sides) +
           " côtés ; périmètre " + Pixels(m.FormulaPerimeter, 3) + " selon la formule, " +
           Pixels(m.MeasuredPerimeter, 3) + " mesuré (écart relatif " +
           FormatRelativeDifference(perimeterGap) + "), " +
           FormatDecimal(m.FormulaPerimeterRatio().ToDouble(), 6) +
           " fois celui du triangle ; aire " + SquarePixels(m.FormulaArea, 1) +
           " selon la formule, " + SquarePixels(m.MeasuredArea, 1) + " mesurée (écart relatif " +
           FormatRelativeDifference(areaGap) + "), " +
           FormatDecimal(m.FormulaAreaRatio().ToDouble(), 6) +
           " fois celle du triangle, qui tend vers 8/5.";
}

std::string MeasuringText(std::uint16_t generation) {
    return "Mesure de la génération " + std::to_string(generation) + "…";
}

// Plots the measured ratios, not the formulas', in rising order of generation as the rows are
// indexed.
std::vector<MeasurePlotPoint> MeasurePlot(const MeasuresTable& table) {
    std::vector<MeasurePlotPoint> points;
    for (const GenerationMeasures& m : table.Rows()) {
        // Gaps in the table give no point; their triangle measures are not set, so their ratios
        // would mean nothing.
        if (m.Generation != 0) {
            points.push_back({m.Generation, m.MeasuredPerimeterRatio().ToDouble(),
                              m.MeasuredAreaRatio().ToDouble()});
        }
    }
    return points;
}

std::string MeasurePlotTitle() {
    return "Périmètre et aire par génération, relatifs au triangle";
}

std::string MeasurePlotDescription() {
    return MeasurePlotTitle() + " ; le tableau qui suit en donne les valeurs.";
}

std::string MeasurePlotPerimeterName() {
    return "Périmètre : sans borne";
}

std::string MeasurePlotAreaName() {
    return "Aire : bornée";
}

// Names the same value that AreaBound computes, so the two must change together.
std::string MeasurePlotBoundName() {
    return "8/5";
}

} // namespace nivex
