#include "snowflake/koch_geometry.h"

namespace nivex {

TriangleLayout LayOutTriangle(std::uint16_t S, double cos30, double sin30) {
    const std::uint32_t side = 4u * S / 5u;
    const std::uint32_t left = (S - side) / 2u;
    // Height of the triangle plus the third of it that the bump on the base adds.
    const auto height = static_cast<std::uint32_t>(
        RoundHalfEven(static_cast<long double>(4u * side) * cos30 / 3.0L));
    const std::uint32_t top = (S - height) / 2u;

    const double baseY = StoreDouble(top + static_cast<long double>(side) * cos30);
    const double apexX = StoreDouble(static_cast<long double>(side) * sin30 + left);
    return {
        static_cast<std::uint16_t>(side),          static_cast<std::uint16_t>(left),
        static_cast<std::uint16_t>(height),        static_cast<std::uint16_t>(top),
        {static_cast<double>(left), baseY},        {apexX, static_cast<double>(top)},
        {static_cast<double>(left + side), baseY},
    };
}

} // namespace nivex
