// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/step_control.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nivex {

// What a unit of each kind of a step's work costs, learnt from the steps before, and how far a
// step has come by that measure: a progress bar that moves with the real cost.
class StepCosts {
public:
    // The share of the work that the phases done so far stand for, from 0 to 1.
    double Progress(const std::vector<StepPhase>& phases, std::size_t phase,
                    std::uint64_t done) const;
    // What a unit of each kind of work cost in the last phase long enough to tell.
    void Learn(const std::vector<StepPhase>& phases, const StepControl& control);

private:
    // Seconds per unit, to start with as on a machine of two cores.
    std::array<double, StepWorkKinds> cost_{20e-9, 6e-9, 4e-9};
};

} // namespace nivex
