// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/exact_decimal.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace invermat {
namespace {

// Checks that a cell text is read into a sign, an integer coefficient and a power of ten, without
// binary rounding. A case pairs a text with its value, or with nullopt where the text must be
// refused. Trailing zeros move into the exponent, so 20 is expected as 2 × 10^1.
struct ExactCase {
    std::string text;
    std::optional<ExactDecimal> value;
};

// The quotes make an empty text and surrounding spaces visible in a failure.
void PrintTo(const ExactCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ExactDecimals : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactDecimals, AreReadWithinTheirBounds) {
    EXPECT_EQ(ReadExactDecimal(GetParam().text, ','), GetParam().value);
}

// In 1,25E2 the two decimals cancel the exponent, leaving 125 × 10^0. Negative zero loses its
// sign. The lower bound 10^-15 is accepted, the upper bound 10^15 is not, and sixteen significant
// digits are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExactDecimals,
    ::testing::Values(
        ExactCase{"", ExactDecimal{}}, ExactCase{"0", ExactDecimal{}},
        ExactCase{"-0,000", ExactDecimal{}}, ExactCase{"0e-900", ExactDecimal{}}, ExactCase{"0e-9000", std::nullopt},
        ExactCase{"0E-499", ExactDecimal{}}, ExactCase{"20", ExactDecimal{false, 2, 1}},
        ExactCase{"-14", ExactDecimal{true, 14, 0}}, ExactCase{"0,5", ExactDecimal{false, 5, -1}},
        ExactCase{" +0,500000 ", ExactDecimal{false, 5, -1}},
        ExactCase{"1e-3", ExactDecimal{false, 1, -3}},
        ExactCase{"1,25E2", ExactDecimal{false, 125, 0}},
        ExactCase{"-0,227848", ExactDecimal{true, 227848, -6}},
        ExactCase{",5", ExactDecimal{false, 5, -1}}, ExactCase{"5,", ExactDecimal{false, 5, 0}},
        // Fifteen digits, the most; and the bounds 10^-15 and 10^15.
        ExactCase{"123456789,012345", ExactDecimal{false, 123456789012345, -6}},
        ExactCase{"1E-15", ExactDecimal{false, 1, -15}},
        ExactCase{"999999999999999", ExactDecimal{false, 999999999999999, 0}},
        ExactCase{"1234567890,123456", std::nullopt}, ExactCase{"1E-16", std::nullopt},
        ExactCase{"1E15", std::nullopt}, ExactCase{"1E-40", std::nullopt},
        ExactCase{"1.5", std::nullopt}, ExactCase{"abc", std::nullopt}));

} // namespace
} // namespace invermat
