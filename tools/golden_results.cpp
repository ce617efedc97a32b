// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/golden_results.h"

#include "extended/extended.h"
#include "extended/standard_library.h"
#include "matrix/inverse.h"
#include "matrix/tests/random_fill.h"
#include "matrix_cells/cell_value.h"
#include "matrix_cells/float_to_str.h"
#include "matrix_cells/str_to_float.h"
#include "snowflake/koch_geometry.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace golden {

namespace {

using invermat::InversionOutcome;
using invermat::Real48;
using invermat::TMatrix;
using x87::Extended;

// The value in upper-case hexadecimal, padded with zeros to at least the given number of digits:
// 10 with two digits gives 0A. The width is a minimum, so a larger value is written in full and
// not cut. The longest result, 16 digits and the final zero byte, fits the buffer.
std::string Hex(std::uint64_t value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

// The two fields are written apart, so every bit of the extended value shows and no decimal
// rounding can hide a difference.
std::string FieldsText(Extended value) {
    return Hex(value.SignAndExponent(), 4) + ':' + Hex(value.Significand(), 16);
}

// Two digits for each byte in the order of storage, with nothing between them.
std::string BytesText(const Real48& value) {
    std::string text;
    for (const std::uint8_t byte : value.bytes) {
        text += Hex(byte, 2);
    }
    return text;
}

// The bit pattern, not a decimal text: 0.5 gives 3FE0000000000000, and 0 and -0 stay distinct.
std::string DoubleText(double value) {
    return Hex(std::bit_cast<std::uint64_t>(value), 16);
}

// These words are part of the golden text, so changing one changes the reference. The question
// mark is reached only by a value outside the three cases.
const char* OutcomeName(InversionOutcome outcome) {
    switch (outcome) {
    case InversionOutcome::Inverted:
        return "inverted";
    case InversionOutcome::NullMatrix:
        return "null";
    case InversionOutcome::SingularMatrix:
        return "singular";
    }
    return "?";
}

// One line per matrix: order, outcome, update steps, then the inverse's n x n bytes.
void WriteInversion(std::ostream& out, const char* name, int n, const TMatrix& a) {
    out << "inverse " << name << ' ' << n << ' ';
    TMatrix x;
    std::vector<Real48> norms;
    try {
        // The call ends before the rest of the line is written, so an overflow leaves only the
        // name and the order in front of its word.
        const InversionOutcome outcome =
            invermat::IterativeInverse(static_cast<std::uint8_t>(n), a, x, &norms);
        // The step count is one less than the number of norms: three norms are written as 2 steps.
        out << OutcomeName(outcome) << ' ' << norms.size() - 1;
        // The elements follow only for a matrix that was inverted, row by row; for the other
        // outcomes the line ends after the step count.
        if (outcome == InversionOutcome::Inverted) {
            for (int i = 1; i <= n; ++i) {
                for (int j = 1; j <= n; ++j) {
                    out << ' ' << BytesText(x(i, j));
                }
            }
        }
    } catch (const invermat::EOverflow&) {
        out << "overflow";
    }
    out << '\n';
}

// Builds an n x n matrix from its elements given row by row. The list must not hold more than n *
// n of them, or the row index passes n.
TMatrix FromIntegers(int n, std::initializer_list<int> elements) {
    TMatrix m;
    int k = 0;
    for (const int element : elements) {
        // The matrix counts rows and columns from 1, while k counts from 0: with n = 3, k = 5 goes
        // to row 2, column 3.
        invermat::ExtendedToReal48(Extended(element), m(k / n + 1, k % n + 1));
        ++k;
    }
    return m;
}

void WriteInversions(std::ostream& out) {
    // The determinant is 4 * 6 - 7 * 2 = 10, so this matrix has an inverse that is easy to check
    // by hand.
    WriteInversion(out, "example", 2, FromIntegers(2, {4, 7, 2, 6}));
    WriteInversion(
        out, "example", 4,
        FromIntegers(4, {1, 2, -17, -11, -12, -5, -17, 18, -10, 5, -5, -6, 9, -3, -15, -3}));
    // The first and third rows add up to twice the second, so no inverse exists.
    WriteInversion(out, "singular", 3, FromIntegers(3, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The window's random fills from its start state, in the order a user would meet them.
    invermat::testing::RandomFill fill;
    // One fill object serves all 57 matrices and carries its state from call to call, so changing
    // the orders or the three repeats changes the matrices that come after.
    for (int n = 2; n <= 20; ++n) {
        for (int k = 0; k < 3; ++k) {
            WriteInversion(out, "fill", n, fill.Next(n));
        }
    }
}

// The snowflake from the geometry alone: the triangle, then every segment divided in turn.
std::vector<nivex::Point> NextGeneration(const std::vector<nivex::Point>& points, double cos30,
                                         double sin30) {
    // Each segment gives its start and three new points, and the last point closes the list: 4
    // points become 3 * 4 + 1 = 13. The list passed in must not be empty, since its last point is
    // read.
    std::vector<nivex::Point> next;
    next.reserve(points.size() * 4);
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        nivex::Point p1;
        nivex::Point p2;
        nivex::Point p3;
        nivex::DivideSegment(points[k], points[k + 1], cos30, sin30, p1, p2, p3);
        next.insert(next.end(), {points[k], p1, p2, p3});
    }
    next.push_back(points.back());
    return next;
}

// Every coordinate up to generation 4; beyond it a digest of all of them.
void WriteSnowflakes(std::ostream& out) {
    // Written first because the coordinates are computed from it: if this line differs,
    // differences in the snowflake lines may come from here.
    const double cos30 = nivex::StoredCos30();
    const double sin30 = 0.5;
    out << "cos30 " << DoubleText(cos30) << '\n';
    for (const std::uint16_t size : {2, 404, 505, 997, 65535}) {
        const nivex::TriangleLayout layout = nivex::LayOutTriangle(size, cos30, sin30);
        // The first corner is repeated at the end, so that the four points make three segments and
        // a closed outline.
        std::vector<nivex::Point> points{layout.Corner, layout.Apex, layout.RightCorner,
                                         layout.Corner};
        // The points are written before they are divided, so generation 1 is the bare triangle
        // with 4 points, generation 2 has 13 and generation 7 has 12289.
        for (int generation = 1; generation <= 7; ++generation) {
            out << "snowflake " << size << ' ' << generation << ' ' << points.size();
            if (generation <= 4) {
                for (const nivex::Point& p : points) {
                    out << ' ' << DoubleText(p.X) << ',' << DoubleText(p.Y);
                }
            } else {
                std::uint64_t digest = 0xCBF29CE484222325; // FNV-1a over the coordinates' bits
                for (const nivex::Point& p : points) {
                    for (const double c : {p.X, p.Y}) {
                        // Each step takes in a whole 64-bit coordinate, X before Y, where the
                        // usual FNV-1a takes one byte, so a bytewise routine gives another digest.
                        // The product wraps modulo 2 to the 64th, and the result depends on the
                        // order of the points.
                        digest = (digest ^ std::bit_cast<std::uint64_t>(c)) * 0x100000001B3;
                    }
                }
                out << " digest " << Hex(digest, 16);
            }
            out << '\n';
            points = NextGeneration(points, cos30, sin30);
        }
    }
}

void WriteConversions(std::ostream& out) {
    const char* const texts[] = {
        "0,1",
        "1,5",
        "-3,5e1",
        ",",
        "1E",
        "  12  ",
        "1E-40",
        "1E39",
        "1E500",
        "1E-4999",
        "3,6451995318824746025e-4951",
        "1,18973149535723176502e4932",
        "1,2e4932",
        "2,5E-4950",
        "0,333333333333485",
        "123456789012345678901234567890",
        "9,999999999999999999999e-4940",
        "1.5",
        "abc",
        "1,0000000000000000000542101086242752217003726400434970855712890625"};
    for (const char* text : texts) {
        out << "read \"" << text << "\" ";
        try {
            // The text is converted before anything of the result is written, so a refused text
            // leaves only its word on the line.
            out << FieldsText(invermat::StrToFloat(text, ','));
        } catch (const invermat::EConvertError&) {
            out << "invalid";
        }
        out << '\n';
    }
    // Quotients of many magnitudes, either sign, printed both ways.
    for (int k = 0; k < 120; ++k) {
        // Even k gives a positive scale, odd k a negative one, and the exponent moves between -100
        // and 99. For k = 3 it is 111 - 100 = 11, so the scale is -2048 and the value about
        // -341.33.
        const Extended scale(std::ldexp(k % 2 == 0 ? 1.0 : -1.0, (k * 37) % 200 - 100));
        // The quotient is rounded first; the scale is a power of two and only shifts its exponent.
        const Extended value = Extended(1.0) / Extended(k + 3) * scale;
        // The exact fields stand beside both texts, so a difference in the division can be told
        // from one in the printing.
        out << "write " << FieldsText(value) << " \"" << invermat::FloatToStrF(value, 7, 6, ',')
            << "\" \"" << invermat::FloatToStr(value, ',') << "\"\n";
    }
}

// A text between double quotes, as JSON writes one: the browser tests read these lines.
std::string QuotedText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; as unsigned they are copied unchanged, which keeps UTF-8 texts whole.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            quoted += "\\u00" + Hex(byte, 2);
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

// Cell texts a user may type or paste, and the six-byte values that the inversion stores for
// them, under either separator.
void WriteCellValues(std::ostream& out) {
    // These are strings with a length, not plain pointers, because one text contains a zero byte
    // and others are built from thousands of digits.
    const std::vector<std::string> texts{"1,5",
                                         "  12  ",
                                         "-3,5e1",
                                         ",",
                                         "1E",
                                         "1.5",
                                         "1 2",
                                         "-",
                                         "+E2",
                                         "   ",
                                         "\t1",
                                         "1\t",
                                         "1\u00A0",
                                         "\u200B1",
                                         "abc",
                                         "1E39",
                                         "1E-40",
                                         "1,7e38",
                                         "-1,7014118346046923e38",
                                         "1,70141183460469231e38",
                                         "2,9387358770557188e-39",
                                         "1E4933",
                                         "1e500",
                                         "1E5000",
                                         "1e-5000",
                                         "e5",
                                         ",e5",
                                         "+,",
                                         "-,e-",
                                         "+-1",
                                         "--1",
                                         "1e+",
                                         "1e-",
                                         "1,5e",
                                         "0x10",
                                         "NaN",
                                         "inf",
                                         "Infinity",
                                         "1_000",
                                         "1'000",
                                         "1.000,5",
                                         "1,000.5",
                                         "\uFF11\uFF12",
                                         "\u0663",
                                         "1\u066B5",
                                         "\U0001D7CF",
                                         "<b>1</b>",
                                         "00000000000000000000000000001",
                                         std::string(40, '9'),
                                         "0," + std::string(5000, '0') + "1",
                                         "0," + std::string(20000, '3'),
                                         "1," + std::string(20000, '0') + "1",
                                         "1\r",
                                         "1\n2",
                                         std::string("1\0", 2),
                                         "\u00FF",
                                         "\u00E9"};
    // Every text is read under both separators, so the separator is written on the line to tell
    // the two results apart.
    for (const char separator : {',', '.'}) {
        for (const std::string& text : texts) {
            out << "cell '" << separator << "' " << QuotedText(text) << ' ';
            try {
                // Both exceptions are results to record, and the loop goes on to the next text
                // after either.
                out << BytesText(invermat::CellValue(text, separator));
            } catch (const invermat::EConvertError&) {
                out << "invalid";
            } catch (const invermat::EOverflow&) {
                out << "overflow";
            }
            out << '\n';
        }
    }
}

} // namespace

// The order of the four parts belongs to the reference, which is compared byte for byte. Orders,
// sizes and counts use the stream's own number format, so the stream must come with its default
// flags.
void WriteGoldenResults(std::ostream& out) {
    WriteInversions(out);
    WriteSnowflakes(out);
    WriteConversions(out);
    WriteCellValues(out);
}

} // namespace golden
