// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/floating_environment.h"

#include "extended/extended.h"

namespace x87 {

void SetUpThread() noexcept {
#if !EXTENDED_SOFTWARE
    // Precision control (bits 8-9) to 64 bits, rounding control (bits 10-11) to nearest; the
    // exception masks stay as the system set them.
    unsigned short word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    const unsigned short wanted = static_cast<unsigned short>((word & ~0x0F00u) | 0x0300u);
    if (wanted != word) {
        __asm__ volatile("fldcw %0" : : "m"(wanted));
    }
#endif
}

} // namespace x87
