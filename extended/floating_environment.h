// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace x87 {

// Makes the calling thread compute as the programs expect: on the hardware path, the x87
// control word with 64-bit precision and rounding to nearest (some systems start threads at
// 53 bits); on the software path there is nothing to set. Call it at the start of the program
// and at the entry of every thread that computes.
void SetUpThread() noexcept;

// Whether the calling thread computes so: always true on the software path.
bool ThreadIsSetUp() noexcept;

} // namespace x87
