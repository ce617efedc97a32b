// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake/koch_geometry.h"

namespace nivex {

double StoredCos30() {
    return StoreDouble(Sqrt(x87::Extended(3.0)) / x87::Extended(2.0));
}

TriangleLayout LayOutTriangle(std::uint16_t S, double cos30, double sin30) {
    using X = x87::Extended;
    const std::uint32_t side = 4u * S / 5u;
    const std::uint32_t left = (S - side) / 2u;
    // Height of the triangle plus the third of it that the bump on the base adds.
    const auto height = static_cast<std::uint32_t>(RoundHalfEven(X(4u * side) * X(cos30) / X(3.0)));
    const std::uint32_t top = (S - height) / 2u;

    const double baseY = StoreDouble(X(top) + X(side) * X(cos30));
    const double apexX = StoreDouble(X(side) * X(sin30) + X(left));
    return {
        static_cast<std::uint16_t>(side),          static_cast<std::uint16_t>(left),
        static_cast<std::uint16_t>(height),        static_cast<std::uint16_t>(top),
        {static_cast<double>(left), baseY},        {apexX, static_cast<double>(top)},
        {static_cast<double>(left + side), baseY},
    };
}

} // namespace nivex
