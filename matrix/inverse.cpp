#include "matrix/inverse.h"

#include "matrix/inversion_steps.h"
#include "matrix/stop_rules.h"

#include <cmath>
#include <limits>

namespace invermat {

namespace {

// What the loop test looks at, besides the two latest norms.
struct IterationRecord {
    std::uint8_t stepCount = 0; // wraps from 255 to 0
    int updateSteps = 0;        // does not wrap; meets the bound
    bool normBeenBelowOne = false;
    long double bestNorm = std::numeric_limits<long double>::infinity();
    TMatrix bestX;
};

bool MakesUpdateStep(long double newNorm, long double oldNorm, long double tolerance,
                     long double growthCeiling, const IterationRecord& record,
                     const StopRules& rules) {
    if (newNorm < tolerance) {
        return false;
    }
    if (record.updateSteps >= rules.maxUpdateSteps) {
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
void NoteNorm(long double norm, const TMatrix& x, IterationRecord& record) {
    if (norm < 1.0L) {
        record.normBeenBelowOne = true;
    }
    if (norm < record.bestNorm) {
        record.bestNorm = norm;
        record.bestX = x;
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

    const long double tolerance = Real48ToExtended(state.tolerance);
    const long double growthCeiling = std::sqrt(static_cast<long double>(n));
    Real48 newNorm;
    ExtendedToReal48(RowSumNorm(n, state.residual), newNorm);
    Real48 oldNorm = newNorm;
    if (residualNorms != nullptr) {
        residualNorms->push_back(newNorm);
    }
    IterationRecord record;
    NoteNorm(record.bestNorm, state.x, record);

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
