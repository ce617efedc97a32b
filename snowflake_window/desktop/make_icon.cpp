// SPDX-License-Identifier: GPL-3.0-or-later
// Writes Nivex's icon on standard output as SVG: the model's own outline at generation 3, in the
// program's red on white. Its output is the checked-in nivex.svg.
#include "snowflake/snowflake.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Point {
    double X;
    double Y;
};

// The closed outline, its last point repeating the first.
std::vector<Point> OutlineAtGeneration3() {
    nivex::Snowflake snowflake;
    snowflake.BuildTriangle(256);
    snowflake.NextGeneration();
    snowflake.NextGeneration();
    std::vector<Point> outline;
    for (const nivex::TVertex* v = snowflake.FirstVertex(); v != nullptr; v = v->Next) {
        outline.push_back({v->X, v->Y});
    }
    return outline;
}

} // namespace

int main() {
    const std::vector<Point> outline = OutlineAtGeneration3();
    const auto [left, right] = std::minmax_element(outline.begin(), outline.end(),
                                                   [](Point a, Point b) { return a.X < b.X; });
    const auto [top, bottom] = std::minmax_element(outline.begin(), outline.end(),
                                                   [](Point a, Point b) { return a.Y < b.Y; });
    // A square around the outline's centre, with room for the stroke and a margin.
    const double side = std::max(right->X - left->X, bottom->Y - top->Y) * 1.12;
    const double x0 = (left->X + right->X - side) / 2;
    const double y0 = (top->Y + bottom->Y - side) / 2;

    std::printf("<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n");
    std::printf("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                "viewBox=\"%.2f %.2f %.2f %.2f\">\n",
                x0, y0, side, side);
    std::printf("  <rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" rx=\"%.2f\" "
                "fill=\"#ffffff\"/>\n",
                x0, y0, side, side, side / 8);
    std::printf("  <polygon fill=\"none\" stroke=\"#ff0000\" stroke-width=\"%.2f\" "
                "stroke-linejoin=\"round\" points=\"",
                side / 40);
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        std::printf("%s%.2f,%.2f", i == 0 ? "" : " ", outline[i].X, outline[i].Y);
    }
    std::printf("\"/>\n</svg>\n");
}
