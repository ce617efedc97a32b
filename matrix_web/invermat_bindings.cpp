// SPDX-License-Identifier: GPL-3.0-or-later
// The page's way into Invermat's core: the cell texts of its grid and the program's commands
// over them. Nothing is thrown into the page: a failure comes back as the error box's text.
#include "matrix_cells/cell_block_text.h"
#include "matrix_cells/cell_separator.h"
#include "matrix_cells/cell_value.h"
#include "matrix_cells/failure_text.h"
#include "matrix_cells/grid_commands.h"
#include "matrix_cells/str_to_float.h"

#include <emscripten/bind.h>

#include <cstdint>
#include <exception>
#include <string>

namespace invermat {

namespace {

// What a command leaves to show: its message, or the text of the failure that ended it.
struct Outcome {
    std::string message;
    std::string failure;
};

struct Pasted {
    bool pasted = false;
    CellRange range{};
};

template <class Command> Outcome Run(Command command) {
    try {
        return {command(), {}};
    } catch (...) {
        return {{}, FailureText(std::current_exception())};
    }
}

char SeparatorOf(const std::string& decimalPoint) {
    return CellSeparatorOf(decimalPoint);
}

std::uint8_t Order(int n) {
    return static_cast<std::uint8_t>(n);
}

// The grid's texts, which the page shows, and the commands of its buttons.
class CellSheet {
public:
    std::string Cell(int column, int row) const { return cells_.Cell(column, row); }
    void SetCell(int column, int row, const std::string& text) {
        cells_.SetCell(column, row, text);
    }

    GridLayout Resize(int n, bool firstLayout) { return ResizeGrid(cells_, Order(n), firstLayout); }

    Outcome Fill(int n, const std::string& decimalPoint) {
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

    Outcome Invert(int n, const std::string& decimalPoint) {
        return Run([&] {
            return MessageOf(InvertGridMatrix(cells_, Order(n), SeparatorOf(decimalPoint)));
        });
    }

    std::string Copy(const CellRange& block) const { return CopyBlock(cells_, block); }

    Pasted Paste(const std::string& text, int column, int row, int columns, int rows) {
        const auto range = PasteBlock(cells_, text, column, row, columns, rows);
        return range ? Pasted{true, *range} : Pasted{};
    }

private:
    CellTexts cells_;
};

struct OneCell {
    bool single = false;
    std::string text;
};

OneCell OneCellOf(const std::string& text) {
    const auto single = SingleCellText(text);
    return single ? OneCell{true, std::string(*single)} : OneCell{};
}

std::string CellSeparator(const std::string& decimalPoint) {
    return std::string(1, SeparatorOf(decimalPoint));
}

// The six bytes that the inversion stores for a text, in hex, or why it stores none.
std::string StoredValue(const std::string& text, const std::string& decimalPoint) {
    try {
        const Real48 value = CellValue(text, SeparatorOf(decimalPoint));
        static constexpr char Digits[] = "0123456789ABCDEF";
        std::string hex;
        for (const std::uint8_t byte : value.bytes) {
            hex += Digits[byte >> 4];
            hex += Digits[byte & 0xF];
        }
        return hex;
    } catch (const EConvertError&) {
        return "invalid";
    } catch (const EOverflow&) {
        return "overflow";
    }
}

} // namespace

} // namespace invermat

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

    class_<CellSheet>("CellSheet")
        .constructor<>()
        .function("cell", &CellSheet::Cell)
        .function("setCell", &CellSheet::SetCell)
        .function("resize", &CellSheet::Resize)
        .function("fill", &CellSheet::Fill)
        .function("clear", &CellSheet::Clear)
        .function("invert", &CellSheet::Invert)
        .function("copy", &CellSheet::Copy)
        .function("paste", &CellSheet::Paste);

    function("orderEventLaysOut", +[](bool firstLayout, int order, int boxValue) {
        return OrderEventLaysOut(firstLayout, static_cast<std::uint8_t>(order), boxValue);
    });
    function("singleCellText", &OneCellOf);
    function("cellSeparator", &CellSeparator);
    function("storedValue", &StoredValue);
    function("clipboardFailureText", +[](bool reading) {
        return ClipboardFailureText(reading ? ClipboardUse::Read : ClipboardUse::Write);
    });
    constant("storeSide", CellTexts::Side);
}
