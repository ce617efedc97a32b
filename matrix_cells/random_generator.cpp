// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_cells/random_generator.h"

namespace invermat {

// Steps a 32-bit linear congruential state that wraps modulo 2^32 and scales it without dividing.
std::uint32_t RandomState = 0;

int Random(int range) {
    RandomState = RandomState * 134775813u + 1u;
    return static_cast<int>((std::uint64_t{RandomState} * static_cast<std::uint32_t>(range)) >> 32);
}

} // namespace invermat
