// The fourteen nudge keys, in pairs: the lower key of a pair lowers, the upper one raises.

#include "app/nudges.hpp"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<Nudge, 14> kNudges{{
    {'1', &DesignState::AA, true, 1.002, 0},
    {'2', &DesignState::AA, false, 1.002, 0},
    {'3', &DesignState::RIN, true, 1.002, -0.05},
    {'4', &DesignState::RIN, false, 1.002, 0.05},
    {'5', &DesignState::XIN, true, 1.002, -0.5},
    {'6', &DesignState::XIN, false, 1.002, 0.5},
    {'7', &DesignState::QL, true, 1.01, 0},
    {'8', &DesignState::QL, false, 1.01, 0},
    {'9', &DesignState::QC, true, 1.01, 0},
    {'0', &DesignState::QC, false, 1.01, 0},
    {'K', &DesignState::CMAX, true, 1.01, 0},
    {'L', &DesignState::CMAX, false, 1.01, 0},
    {'[', &DesignState::F, true, 1.01, 0},
    {']', &DesignState::F, false, 1.01, 0},
}};

}  // namespace

const Nudge* find_nudge(char key) {
    const auto found = std::ranges::find(kNudges, key, &Nudge::key);
    return found == kNudges.end() ? nullptr : &*found;
}

void apply_nudge(const Nudge& nudge, DesignState& state) {
    double& value = state.*nudge.parameter;
    // Dividing, not multiplying by the reciprocal, so the result is the one the formula gives.
    const double scaled = nudge.divides ? value / nudge.factor : value * nudge.factor;
    value = scaled + nudge.step;
}
