// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/floating_environment.h"

#include "extended/extended.h"

namespace x87 {

#if !EXTENDED_SOFTWARE
namespace {

unsigned short ControlWord() noexcept {
    unsigned short word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

// Precision control (bits 8-9) to 64 bits, rounding control (bits 10-11) to nearest; the
// exception masks stay as the system set them.
unsigned short Wanted(unsigned short word) noexcept {
    return static_cast<unsigned short>((word & ~0x0F00u) | 0x0300u);
}

} // namespace
#endif

void SetUpThread() noexcept {
#if !EXTENDED_SOFTWARE
    const unsigned short word = ControlWord();
    const unsigned short wanted = Wanted(word);
    if (wanted != word) {
        __asm__ volatile("fldcw %0" : : "m"(wanted));
    }
#endif
}

bool ThreadIsSetUp() noexcept {
#if EXTENDED_SOFTWARE
    return true;
#else
    const unsigned short word = ControlWord();
    return Wanted(word) == word;
#endif
}

} // namespace x87
