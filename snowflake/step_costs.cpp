// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake/step_costs.h"

#include <algorithm>
#include <chrono>

namespace nivex {

namespace {

// Phases shorter than these tell too little of their cost.
constexpr std::uint64_t LearnedUnits = 1 << 20;
constexpr auto LearnedTime = std::chrono::milliseconds(20);

} // namespace

// Weighs each phase by its units times the learnt cost per unit, then counts the phases before the
// current one in full and the current one by its share done. With the starting costs, refining
// 1,000,000 units and drawing 5,000,000 weigh 0.02 s each, so phase 1 with 2,500,000 done gives
// 0.03 / 0.04 = 0.75.
double StepCosts::Progress(const std::vector<StepPhase>& phases, std::size_t phase,
                           std::uint64_t done) const {
    double total = 0;
    double reached = 0;
    for (std::size_t i = 0; i < phases.size(); ++i) {
        const double weight =
            static_cast<double>(phases[i].Units) * cost_[static_cast<std::size_t>(phases[i].Work)];
        total += weight;
        if (i < phase) {
            reached += weight;
        } else if (i == phase && phases[i].Units != 0) {
            // Capped at 1, so a count beyond the phase's units cannot push the bar into the next
            // phase's share.
            reached += weight * std::min(1.0, static_cast<double>(done) /
                                                  static_cast<double>(phases[i].Units));
        }
    }
    // No phases, or none with units, gives 0 instead of dividing by zero.
    return total > 0 ? reached / total : 0;
}

// Replaces the old cost outright rather than averaging; of two phases with the same kind of work,
// the later one counts.
void StepCosts::Learn(const std::vector<StepPhase>& phases, const StepControl& control) {
    for (std::size_t i = 0; i < phases.size() && i < StepControl::MaxPhases; ++i) {
        const auto time = control.PhaseTime(i);
        // A phase that did not reach its end has a time of zero, so the time test keeps it out as
        // well.
        if (phases[i].Units >= LearnedUnits && time >= LearnedTime) {
            cost_[static_cast<std::size_t>(phases[i].Work)] =
                std::chrono::duration<double>(time).count() / static_cast<double>(phases[i].Units);
        }
    }
}

} // namespace nivex
