// SPDX-License-Identifier: GPL-3.0-or-later
// The page's way into Invermat's core: the cell texts of its grid and the program's commands
// over them. Nothing is thrown into the page: a failure comes back as the error box's text.
#include "matrix_cells/cell_block_text.h"
#include "matrix_cells/cell_separator.h"
#include "matrix_cells/cell_value.h"
#include "matrix_cells/convergence_report.h"
#include "matrix_cells/failure_text.h"
#include "matrix_cells/grid_commands.h"
#include "matrix_cells/str_to_float.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <exception>
#include <string>

namespace invermat {

namespace {

// What a command leaves to show: its message, or the text of the failure that ended it.
struct Outcome {
    // Exposes a grid of cell texts and its commands to JavaScript through Embind. The page creates
    // a CellSheet, which owns the cells and the record of the last inversion, and calls the core
    // through it. Fill, Clear and Invert run inside Run, which turns an exception into text in the
    // returned Outcome. The convergence report is rebuilt from the stored record on request and
    // converted, piece by piece, into plain JavaScript objects. The decimal point is passed with
    // each command that reads or writes numbers and is not stored here.
    std::string message;
    std::string failure;
};

// Carries an optional range to the page: when pasted is false, the range is all zeros and means
// nothing.
struct Pasted {
    bool pasted = false;
    CellRange range{};
};

// Calls the command and returns its text as the message, with failure left empty; on an exception
// it is the other way round. Run undoes nothing that the command had already changed.
template <class Command> Outcome Run(Command command) {
    try {
        return {command(), {}};
    } catch (...) {
        // current_exception must be taken inside the handler. Catching everything also covers
        // thrown values that are not std::exception.
        return {{}, FailureText(std::current_exception())};
    }
}

char SeparatorOf(const std::string& decimalPoint) {
    return CellSeparatorOf(decimalPoint);
}

// The core takes the order as one byte, and the cast keeps only the low eight bits, so n must lie
// in 0 to 255.
std::uint8_t Order(int n) {
    return static_cast<std::uint8_t>(n);
}

using emscripten::val;

// Copies the texts into a new JavaScript array, so the page's array does not follow later changes
// to the vector.
val Texts(const std::vector<std::string>& texts) {
    val array = val::array();
    for (std::size_t k = 0; k < texts.size(); ++k) {
        array.set(k, texts[k]);
    }
    return array;
}

val Ticks(const std::vector<ChartTick>& ticks) {
    val array = val::array();
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        val tick = val::object();
        tick.set("value", ticks[k].value);
        tick.set("label", ticks[k].label);
        array.set(k, tick);
    }
    return array;
}

// Shared by the chart's points and its turn, so both have the same shape in the page.
val ChartPointValue(const ChartPoint& point) {
    val value = val::object();
    value.set("step", point.step);
    value.set("norm", point.norm);
    return value;
}

// The report as a plain object of the page: the numbers are the core's doubles as they are.
val ReportValue(const ConvergenceReport& report) {
    val value = val::object();
    value.set("title", report.title);
    value.set("available", report.available);
    value.set("placeholder", report.placeholder);
    val facts = val::array();
    for (std::size_t k = 0; k < report.facts.size(); ++k) {
        val fact = val::object();
        fact.set("label", report.facts[k].label);
        fact.set("value", report.facts[k].value);
        facts.set(k, fact);
    }
    value.set("facts", facts);
    value.set("notes", Texts(report.notes));
    value.set("columns", Texts(report.columns));
    val rows = val::array();
    for (std::size_t k = 0; k < report.rows.size(); ++k) {
        const ConvergenceRow& row = report.rows[k];
        val item = val::object();
        item.set("step", row.step);
        // The number goes out beside its text: the formatted norm in cells follows the separator
        // and would not serve as a value to compute with.
        item.set("value", row.value);
        // The page gets these by position, so their order is part of the interface: step, norm,
        // digits, note.
        item.set("cells", Texts({row.stepText, row.normText, row.digitsText, row.note}));
        item.set("turn", row.turn);
        item.set("kept", row.kept);
        rows.set(k, item);
    }
    value.set("rows", rows);
    const ConvergenceChart& chart = report.chart;
    val plot = val::object();
    plot.set("stepTitle", chart.stepTitle);
    plot.set("normTitle", chart.normTitle);
    plot.set("seriesLabel", chart.seriesLabel);
    val points = val::array();
    for (std::size_t k = 0; k < chart.points.size(); ++k) {
        points.set(k, ChartPointValue(chart.points[k]));
    }
    plot.set("points", points);
    plot.set("stepMax", chart.stepMax);
    plot.set("stepTicks", Ticks(chart.stepTicks));
    plot.set("lowDecade", chart.lowDecade);
    plot.set("highDecade", chart.highDecade);
    plot.set("decadeTicks", Ticks(chart.decadeTicks));
    val lines = val::array();
    for (std::size_t k = 0; k < chart.lines.size(); ++k) {
        val line = val::object();
        line.set("value", chart.lines[k].value);
        line.set("label", chart.lines[k].label);
        lines.set(k, line);
    }
    plot.set("lines", lines);
    // The turn is optional, and null tells the page that there is none to mark.
    plot.set("turn", chart.turn ? ChartPointValue(*chart.turn) : val::null());
    plot.set("turnLabel", chart.turnLabel);
    plot.set("note", chart.note);
    plot.set("description", chart.description);
    value.set("chart", plot);
    value.set("copyLabel", report.copyLabel);
    // The whole table as one text, made here so that the page need not assemble it from the rows.
    value.set("table", TableText(report));
    return value;
}

// The grid's texts, which the page shows, and the commands of its buttons.
class CellSheet {
public:
    // Column first, then row, as in the core's cell store.
    std::string Cell(int column, int row) const { return cells_.Cell(column, row); }
    void SetCell(int column, int row, const std::string& text) {
        cells_.SetCell(column, row, text);
    }

    GridLayout Resize(int n, bool firstLayout) { return ResizeGrid(cells_, Order(n), firstLayout); }

    Outcome Fill(int n, const std::string& decimalPoint) {
        // Capturing by reference is sound because Run calls the lambda before it returns. The
        // empty string means success with nothing to say.
        return Run([&] {
            FillGridRandomly(cells_, Order(n), SeparatorOf(decimalPoint));
            return std::string();
        });
    }

    Outcome Clear(int n) {
        return Run([&] {
            ClearGrid(cells_, Order(n));
            return std::string();
        });
    }

    // Inverts the matrix in place in the cells and leaves the record in inversion_ for
    // Convergence. What the command returns becomes the message; only an exception becomes a
    // failure.
    Outcome Invert(int n, const std::string& decimalPoint) {
        return Run([&] {
            return MessageOf(
                InvertGridMatrix(cells_, Order(n), SeparatorOf(decimalPoint), inversion_));
        });
    }

    // The convergence view of the last Inversion.
    val Convergence(const std::string& decimalPoint) const {
        // Built anew on each call, so the same inversion can be shown with another separator
        // without running it again.
        return ReportValue(BuildConvergenceReport(inversion_, SeparatorOf(decimalPoint)));
    }

    std::string Copy(const CellRange& block) const { return CopyBlock(cells_, block); }

    // Turns the core's optional range into a flag and a range, a shape that Embind can pass as a
    // plain object.
    Pasted Paste(const std::string& text, int column, int row, int columns, int rows) {
        const auto range = PasteBlock(cells_, text, column, row, columns, rows);
        return range ? Pasted{true, *range} : Pasted{};
    }

private:
    CellTexts cells_;
    // Passed only to Invert's command and read by Convergence. Editing, filling or clearing the
    // cells leaves it alone, so the report goes on describing the last inversion.
    InversionRecord inversion_;
};

// The flag tells a single cell that is empty from a text that is not a single cell.
struct OneCell {
    bool single = false;
    std::string text;
};

OneCell OneCellOf(const std::string& text) {
    const auto single = SingleCellText(text);
    return single ? OneCell{true, std::string(*single)} : OneCell{};
}

// Returned as a string because Embind hands a char to JavaScript as a number.
std::string CellSeparator(const std::string& decimalPoint) {
    return std::string(1, SeparatorOf(decimalPoint));
}

} // namespace

} // namespace invermat

// The strings here are the names the page uses, so renaming one breaks the page and not this
// build. A value_object crosses as a copied plain object, and each type that crosses must be
// registered: Pasted needs CellRange as well.
EMSCRIPTEN_BINDINGS(invermat_cells) {
    using namespace emscripten;
    using namespace invermat;

    value_object<GridLayout>("GridLayout")
        .field("formWidth", &GridLayout::formWidth)
        .field("formHeight", &GridLayout::formHeight)
        .field("gridLeft", &GridLayout::gridLeft)
        .field("gridTop", &GridLayout::gridTop)
        .field("gridSide", &GridLayout::gridSide)
        .field("cellSize", &GridLayout::cellSize)
        .field("lineWidth", &GridLayout::lineWidth);
    value_object<CellRange>("CellRange")
        .field("left", &CellRange::left)
        .field("top", &CellRange::top)
        .field("right", &CellRange::right)
        .field("bottom", &CellRange::bottom);
    value_object<Pasted>("Pasted").field("pasted", &Pasted::pasted).field("range", &Pasted::range);
    value_object<OneCell>("OneCell").field("single", &OneCell::single).field("text", &OneCell::text);
    value_object<Outcome>("Outcome")
        .field("message", &Outcome::message)
        .field("failure", &Outcome::failure);

    // The page holds a handle to an object in WebAssembly memory and has to call delete() on it to
    // free it.
    class_<CellSheet>("CellSheet")
        .constructor<>()
        .function("cell", &CellSheet::Cell)
        .function("setCell", &CellSheet::SetCell)
        .function("resize", &CellSheet::Resize)
        .function("fill", &CellSheet::Fill)
        .function("clear", &CellSheet::Clear)
        .function("invert", &CellSheet::Invert)
        .function("convergence", &CellSheet::Convergence)
        .function("copy", &CellSheet::Copy)
        .function("paste", &CellSheet::Paste);

    // The unary plus turns the lambda into the plain function pointer that function() can bind.
    function("orderEventLaysOut", +[](bool firstLayout, int order, int boxValue) {
        return OrderEventLaysOut(firstLayout, static_cast<std::uint8_t>(order), boxValue);
    });
    function("singleCellText", &OneCellOf);
    function("cellSeparator", &CellSeparator);
    // A boolean crosses instead of ClipboardUse, which is not registered here: true for reading,
    // false for writing.
    function("clipboardFailureText", +[](bool reading) {
        return ClipboardFailureText(reading ? ClipboardUse::Read : ClipboardUse::Write);
    });
    // Gives the page the store's side from the core, so the number is not repeated in the script.
    constant("storeSide", CellTexts::Side);
}
