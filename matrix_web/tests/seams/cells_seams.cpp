// SPDX-License-Identifier: GPL-3.0-or-later
// The core's reading of a cell text, as the page's tests look at it: the same core as the page's
// module, in a module of the tests' own, which the page does without.
#include "matrix_cells/cell_separator.h"
#include "matrix_cells/cell_value.h"
#include "matrix_cells/str_to_float.h"

#include <emscripten/bind.h>

#include <cstdint>
#include <string>

namespace invermat {
namespace {

// The six bytes that the inversion stores for a text, in hex, or why it stores none.
std::string StoredValue(const std::string& text, const std::string& decimalPoint) {
    try {
        const Real48 value = CellValue(text, CellSeparatorOf(decimalPoint));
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

EMSCRIPTEN_BINDINGS(invermat_cells_seams) {
    emscripten::function("storedValue", &invermat::StoredValue);
}
