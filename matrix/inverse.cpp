// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/inverse.h"

#include "matrix/inversion_steps.h"
#include "matrix/stop_rules.h"

namespace invermat {

namespace {

// What the loop test looks at besides the two latest norms, and the best
// approximation so far.
struct IterationRecord {
    std::uint8_t stepCount = 0; // wraps from 255 to 0
    int updateSteps = 0;        // does not wrap; meets the bound
    bool normBeenBelowOne = false;
    x87::Extended bestNorm = x87::Extended::FromBits(0x7FFF, std::uint64_t{1} << 63); // +inf
    TMatrix bestX;
    // Brent's cycle finding: X is saved after 1, 2, 4, ... steps and the
    // later ones are compared with it.
    TMatrix savedX;
    int nextSaveAt = 1;
    bool grownSinceSave = false;
    bool repeating = false;
};

bool MakesUpdateStep(x87::Extended newNorm, x87::Extended oldNorm, x87::Extended tolerance,
                     x87::Extended growthCeiling, const IterationRecord& record,
                     const StopRules& rules) {
    if (newNorm < tolerance) {
        return false;
    }
    if (record.updateSteps >= rules.maxUpdateSteps || record.repeating) {
        return false;
    }
    if (newNorm <= oldNorm) {
        return true;
    }
    if (record.stepCount <= 5) {
        return true;
    }
    return rules.growthAboveOneTolerated && !record.normBeenBelowOne && newNorm <= growthCeiling;
}

// The first approximation to reach the smallest norm is kept.
void NoteNorm(x87::Extended norm, const TMatrix& x, IterationRecord& record) {
    if (norm < x87::Extended(1.0)) {
        record.normBeenBelowOne = true;
    }
    if (norm < record.bestNorm) {
        record.bestNorm = norm;
        record.bestX = x;
    }
}

// X back at a saved value with no growth of the norm since: the norm is then
// the same all round the cycle, and if it is above Tolerance no stop rule
// but the bound ends the loop. Stopping here gives what the bound would:
// the same final norm and, since the norm no longer falls, the same best X.
void WatchForRepeat(x87::Extended newNorm, x87::Extended oldNorm, x87::Extended tolerance,
                    const TMatrix& x, IterationRecord& record) {
    if (newNorm > oldNorm) {
        record.grownSinceSave = true;
    }
    if (record.updateSteps == record.nextSaveAt) {
        record.savedX = x;
        record.nextSaveAt *= 2;
        record.grownSinceSave = false;
    } else if (!record.grownSinceSave && newNorm > tolerance && x == record.savedX) {
        record.repeating = true;
    }
}

} // namespace

InversionOutcome IterativeInverseWithRules(std::uint8_t n, const TMatrix& a, TMatrix& x,
                                           std::vector<Real48>* residualNorms,
                                           const StopRules& rules) {
    InversionState state;
    if (!InitialApproximation(n, a, state)) {
        return InversionOutcome::NullMatrix;
    }
    ComputeResidual(n, a, state);

    const x87::Extended tolerance = Real48ToExtended(state.tolerance);
    const x87::Extended growthCeiling = Sqrt(x87::Extended(n));
    Real48 newNorm;
    ExtendedToReal48(RowSumNorm(n, state.residual), newNorm);
    Real48 oldNorm = newNorm;
    if (residualNorms != nullptr) {
        residualNorms->push_back(newNorm);
    }
    IterationRecord record;
    NoteNorm(Real48ToExtended(newNorm), state.x, record);

    while (MakesUpdateStep(Real48ToExtended(newNorm), Real48ToExtended(oldNorm), tolerance,
                           growthCeiling, record, rules)) {
        oldNorm = newNorm;
        UpdateApproximation(n, state);
        ComputeResidual(n, a, state);
        ExtendedToReal48(RowSumNorm(n, state.residual), newNorm);
        ++record.stepCount;
        ++record.updateSteps;
        if (residualNorms != nullptr) {
            residualNorms->push_back(newNorm);
        }
        NoteNorm(Real48ToExtended(newNorm), state.x, record);
        if (rules.repeatsEndLoop) {
            WatchForRepeat(Real48ToExtended(newNorm), Real48ToExtended(oldNorm), tolerance, state.x,
                           record);
        }
    }

    if (Real48ToExtended(newNorm) > tolerance) {
        if (rules.floorAccepted && record.bestNorm <= FloorTolerance) {
            x = record.bestX;
            return InversionOutcome::Inverted;
        }
        return InversionOutcome::SingularMatrix;
    }
    x = state.x;
    return InversionOutcome::Inverted;
}

InversionOutcome IterativeInverse(std::uint8_t n, TMatrix a, TMatrix& x,
                                  std::vector<Real48>* residualNorms) {
    return IterativeInverseWithRules(n, a, x, residualNorms, StopRules{});
}

} // namespace invermat
