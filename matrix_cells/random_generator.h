// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace invermat {

// State of the random fill's generator: 0 at start, never seeded, so every run
// draws the same sequence. Nothing else draws from it.
extern std::uint32_t RandomState;

// An integer from 0 to range − 1: the high half of the 64-bit product of the
// advanced state and range.
int Random(int range);

} // namespace invermat
