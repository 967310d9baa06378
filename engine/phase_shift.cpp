// The phase lead of the output voltage over the input voltage of the lossy design.

#include <cmath>

#include "engine/design_state.hpp"

// Taken in two stages through the coil node. Input to node: the angle AC of the node
// impedance, the input being very nearly resistive after the lossy match. Node to load: one
// current flows through C2 and the load, so the load voltage leads the node voltage by the
// angle of the load less the angle of the whole load branch (C2 with its loss resistance, in
// series with the load). Principal arctangents of the quotients, no quadrant correction; a
// lead beyond 180 degrees stays as it is.
namespace {

// The tangents of the load's angle and of the whole load branch's.
double load_tangent(const DesignState& d) {
    return d.XIN / d.RIN;
}

double load_branch_tangent(const DesignState& d) {
    return (d.XIN + d.X2) / (d.RIN - d.X2 / d.QC);
}

}  // namespace

void DesignState::PHASESHIFT() {
    if (phase_figures == PhaseFigures::LeftOut) {
        return;
    }
    const double S1 = std::atan(load_tangent(*this));
    const double S2 = std::atan(load_branch_tangent(*this));
    AN = (AC + S1 - S2) * 57.29577951308232;
}

bool phase_has_value(const DesignState& d) {
    return !std::isnan(d.TAC) && !std::isnan(load_tangent(d)) &&
           !std::isnan(load_branch_tangent(d));
}
