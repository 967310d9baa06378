// The image impedances of the lossy T: the impedance seen at one end with the other end closed
// by its actual termination (INPUTIMAGE with the load, OUTPUTIMAGE with RG), each component
// carrying a loss resistance of its reactance over its Q.

#include <cmath>

#include "engine/design_state.hpp"

namespace {

// The coil node (junction of C1, the coil and C2) seen from the near arm, as a resistance RP2
// in parallel with a reactance XP2.
struct CoilNode {
    double RP2;
    double XP2;
};

// The far-end branch rb + j xb (termination, far arm and the arm's loss resistance in series)
// in parallel with the lossy coil.
CoilNode coil_node(double rb, double xb, double XL, double QL) {
    // Series to parallel: RP1 = (rb^2 + xb^2) / rb and XP1 = (rb^2 + xb^2) / xb.
    const double RP1 = rb + xb * xb / rb;
    const double XP1 = xb + rb * rb / xb;
    // The coil XL with its loss XL / QL in series, turned into parallel form: the reactance
    // exactly, the loss resistance in its high-Q form XL * QL (the XL / QL term left out).
    const double X = XL + (XL / QL) * (XL / QL) / XL;
    const double XP2 = XP1 * X / (XP1 + X);
    const double R = XL * QL;
    const double RP2 = R * RP1 / (R + RP1);
    return {RP2, XP2};
}

struct SeriesImpedance {
    double R;
    double X;
};

// The node turned back into series form, then the near arm's reactance and loss resistance
// added. A positive arm reactance (the arm needs an inductor) gives a negative loss resistance,
// kept as it comes out.
SeriesImpedance through_near_arm(const CoilNode& node, double X_arm, double QC) {
    const double r_over_x = node.RP2 / node.XP2;
    const double x_over_r = node.XP2 / node.RP2;
    return {node.RP2 / (r_over_x * r_over_x + 1) - X_arm / QC,
            node.XP2 / (x_over_r * x_over_r + 1) + X_arm};
}

}  // namespace

void DesignState::INPUTIMAGE() {
    const CoilNode node = coil_node(RIN - X2 / QC, XIN + X2, XL, QL);
    // For positive RP2 and XP2 the angle and magnitude of RP2 in parallel with jXP2; otherwise
    // ZC carries the sign of their product, and the principal arctangent is kept unchanged.
    TAC = node.RP2 / node.XP2;
    if (phase_figures == PhaseFigures::Computed) {
        AC = std::atan(TAC);
    }
    ZC = node.XP2 * node.RP2 / std::sqrt(node.XP2 * node.XP2 + node.RP2 * node.RP2);
    const SeriesImpedance image = through_near_arm(node, X1, QC);
    RS3 = image.R;
    XS3 = image.X;
}

// The same from the other end: the source resistance RG (no reactance) in place of the load,
// the two arms exchanged.
void DesignState::OUTPUTIMAGE() {
    const CoilNode node = coil_node(RG - X1 / QC, X1, XL, QL);
    const SeriesImpedance image = through_near_arm(node, X2, QC);
    RS4 = image.R;
    XS4 = image.X;
}
