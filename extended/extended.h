// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// x87::Extended: the x87 double-extended format at 64-bit precision, rounding to nearest with
// ties to even. Every result is the same bytes on every processor and compiler.
//
// The interface, common to both implementations:
//   Extended()                          +0
//   Extended(double)                    exact
//   explicit Extended(integral)         exact, for integers of up to 64 bits
//   Extended(long double)               deleted: it would round silently on some targets
//   static FromBits(signAndExponent, significand)   with the explicit integer bit
//   SignAndExponent(), Significand()    the fields
//   + - * / and unary -, each rounded once; == != < <= > >= (NaN unordered)
//   Sqrt(x), Abs(x)
//   ToDouble()                          nearest, ties to even, with double's subnormals
//   RoundToInt64()                      nearest, ties to even; NaN and out of range give
//                                       INT64_MIN, the x87 integer indefinite
//
// The implementation is chosen here and nowhere else: the hardware one wherever long double
// is the x87 format (GCC, Clang and MinGW on x86 and x86-64), the software one elsewhere or
// when EXTENDED_SOFTWARE is defined to 1. Both live in namespaces of their own, x87::hardware
// and x87::software, so that a test can hold one to the other.

// Everything that is not the extended format computes in double, which must round as IEEE
// double does on every target: on 32-bit x86 that is SSE2's arithmetic, as on x86-64, and not
// the x87 unit's, which keeps 64 bits and a wider exponent until it stores (cmake/
// compiler_flags.cmake asks for SSE2 there).
#if defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ != 0
#error "double is computed with excess precision: on 32-bit x86 build with -msse2 -mfpmath=sse"
#endif

#if !defined(EXTENDED_SOFTWARE)
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && __LDBL_MANT_DIG__ == 64
#define EXTENDED_SOFTWARE 0
#else
#define EXTENDED_SOFTWARE 1
#endif
#endif

#if EXTENDED_SOFTWARE
#include "extended/software_extended.h"

namespace x87 {
using Extended = software::Extended;
}
#else
#if !((defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && __LDBL_MANT_DIG__ == 64)
#error "the hardware path needs long double in the x87 format"
#endif
#include "extended/hardware_extended.h"

namespace x87 {
using Extended = hardware::Extended;
}
#endif
