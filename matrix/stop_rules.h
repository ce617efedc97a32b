// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/extended.h"
#include "matrix/inverse.h"

#include <cstdint>
#include <vector>

namespace invermat {

// A residual norm at most this proves the matrix invertible and bounds the
// relative error of X by about 1e-6, although six-byte rounding may keep the
// norm from reaching Tolerance at large orders.
// 1e-6 at extended precision, 0x8.637BD05AF6C69B6p-23.
inline const x87::Extended FloorTolerance = x87::Extended::FromBits(0x3FEB, 0x8637BD05AF6C69B6);

// Update steps at most; well above the 261 steps of the first wrap of the
// step counter, and above the 259 steps some invertible matrices need.
inline constexpr int MaxUpdateSteps = 1000;

// When the loop stops and what it accepts. The defaults are the rules
// IterativeInverse uses; switching off the first two gives the plain Pan &
// Reif stop rules, under the same bound.
struct StopRules {
    // Growth after step 5 goes on while the norm has never been below 1 in
    // the call and stays within sqrt(n), as it may in exact arithmetic.
    bool growthAboveOneTolerated = true;
    // A call that ends above Tolerance is still inverted with its best
    // approximation when that one's norm is at most FloorTolerance.
    bool floorAccepted = true;
    int maxUpdateSteps = MaxUpdateSteps;
    // An exact repeat of X, with a norm that has stayed the same above
    // Tolerance, ends the loop early, with the outcome the bound would give.
    bool repeatsEndLoop = true;
};

InversionOutcome IterativeInverseWithRules(std::uint8_t n, const TMatrix& a, TMatrix& x,
                                           std::vector<Real48>* residualNorms,
                                           const StopRules& rules);

} // namespace invermat
