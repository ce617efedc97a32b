// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The worked examples of Invermat's commands, which the core's tests and the
// window's tests both check.

#include <ostream>
#include <string>
#include <vector>

namespace invermat {

struct LayoutRow {
    int n;
    int formWidth;
    int formHeight;
    int gridTop;
    int gridSide;
    int firstGridSide;
};

inline void PrintTo(const LayoutRow& row, std::ostream* os) {
    *os << "order " << row.n;
}

// The rounding of 1.5 n + 5 goes half to even: Round(9.5) = 10, Round(12.5) = 12.
inline const std::vector<LayoutRow> LayoutRows{
    {2, 298, 364, 115, 108, 117}, {3, 350, 364, 89, 160, 169},  {4, 402, 364, 63, 211, 220},
    {5, 454, 364, 37, 262, 271},  {6, 506, 364, 11, 314, 323},  {7, 558, 414, 10, 366, 375},
    {13, 870, 726, 10, 674, 683}, {14, 922, 778, 10, 726, 735}, {20, 1234, 1090, 10, 1035, 1044}};

// Order-2 cells, row by row, and the inverse written back under a comma.
struct InversionCase {
    const char* what;
    std::vector<std::string> cells;
    std::vector<std::string> written;
};

inline void PrintTo(const InversionCase& c, std::ostream* os) {
    *os << c.what;
}

inline const std::vector<InversionCase> InversionCases{
    {"with the separator",
     {"4", "7", "2", "6"},
     {"0,600000", "-0,700000", "-0,200000", "0,400000"}},
    {"an empty cell read as zero",
     {"1", "", "0", "2"},
     {"1,000000", "0,000000", "0,000000", "0,500000"}},
    // Below the six-byte range a number is zero, without complaint.
    {"a tiny number read as zero",
     {"2", "1E-40", "0", "4"},
     {"0,500000", "0,000000", "0,000000", "0,250000"}},
    // From 9999999.5 up a value is written in scientific form.
    {"scientific texts",
     {"0,00002", "0", "0", "0,0000001"},
     {"50000,000000", "0,000000", "0,000000", "1E7"}}};

// The first two random fills at order 3 from the program's start, row by row.
inline const std::vector<std::string> FirstFill{"20", "19", "-14", "12", "10",
                                                "-6", "8",  "14",  "6"};
inline const std::vector<std::string> SecondFill{"3",  "17", "2",   "18", "-13",
                                                 "18", "9",  "-16", "6"};

// The first fill inverted, and that printed inverse inverted again: the fill
// back within the printed rounding.
inline const std::vector<std::string> FirstFillInverse{"-0,227848", "0,490506",  "-0,041139",
                                                       "0,189873",  "-0,367089", "0,075949",
                                                       "-0,139241", "0,202532",  "0,044304"};
inline const std::vector<std::string> FirstFillBack{"20,000250", "19,000240", "-14,000070",
                                                    "12,000140", "10,000130", "-6,000048",
                                                    "8,000248",  "14,000240", "5,999864"};

} // namespace invermat
