// The two T-match designs, lossless (TMATCH1) and lossy (TMATCH2), and the capacitor-limit scan
// they share.

#include <cmath>

#include "engine/design_state.hpp"

namespace {

// What a T-match is designed between: a purely resistive input and an output of series
// resistance and reactance. The reactance enters X2 with the sign that cancels the load's: the
// lossless match is given -XIN, the lossy match the output image reactance XP, which stands for
// -XIN (it is the load's conjugate for loss-free parts).
struct Terminations {
    double input_resistance;
    double output_resistance;
    double conjugate_load_reactance;
    double resistance_root;  // the geometric mean of the two resistances, scaled by A into XL
};

// A scan takes about 1000 passes for each factor of e by which A grows: some 14,000 at
// 0.001 MHz. The lossy scan can take tens of thousands more when a modified termination is
// negative and of nearly the magnitude of the other, for its arm's reactance then hardly
// grows with A (for C1, -RQ QQ - A sqrt|RQ RP| with RQ < 0 tends to A (|RQ| - sqrt|RQ RP|)).
// The bound stops only what would run on almost without end: frequencies many decades lower,
// where A would have to grow enormously, or a CMAX that is not a number, which no capacitance
// is ever below.
constexpr int max_scan_passes = 100000;

// Raises A from AA in steps of 0.1 % until both series capacitors are strictly below CMAX. For
// any A >= 1 the T presents exactly input_resistance at its input: XL is A times the geometric
// mean of the resistances, and each arm cancels the coil plus QQ times its own resistance
// (X1 + XL = -RG * QQ, X2 + XIN + XL = -RIN * QQ). Raising A makes both arm reactances grow,
// so the capacitances fall. Leaves the values of the last pass.
void scan_for_capacitor_limit(DesignState& d, const Terminations& t) {
    d.A = d.AA / 1.001;  // so that the first pass uses AA itself
    for (int pass = 0; pass < max_scan_passes; ++pass) {
        d.A = d.A * 1.001;
        d.XL = d.A * t.resistance_root;
        d.QQ = std::sqrt(d.A * d.A - 1);
        d.X1 = -t.input_resistance * d.QQ - d.XL;
        d.C1 = (-1000000 / d.X1) / d.OMEGA;
        d.X2 = -t.output_resistance * d.QQ + t.conjugate_load_reactance - d.XL;
        d.C2 = (-1000000 / d.X2) / d.OMEGA;
        // A negative capacitance (the arm needs an inductor) is below CMAX too.
        if (d.C2 < d.CMAX && d.C1 < d.CMAX) {
            return;
        }
        // At zero frequency both capacitances are infinite on every pass, whatever A; the
        // reactances do not depend on the frequency, so those of AA stand. An arm whose
        // reactance is exactly zero on one pass has an infinite capacitance on that pass only,
        // and the scan goes on past it.
        if (d.OMEGA == 0) {
            return;
        }
        // A capacitance that is not a number comes of terminations that are not numbers (an
        // overflow in the images of the lossless design) or of reactances grown to infinities
        // of both signs; a larger A only keeps it so.
        if (std::isnan(d.C1) || std::isnan(d.C2)) {
            return;
        }
    }
}

}  // namespace

void DesignState::TMATCH1() {
    OMEGA = F * 6.283185307179586;
    scan_for_capacitor_limit(*this, {RG, RIN, -XIN, std::sqrt(RG * RIN)});
    L = XL / OMEGA;
}

// The same match between the modified terminations RQ and RP - jXP, which carry the loss
// resistances, started afresh from AA and at the OMEGA of TMATCH1. One modified termination
// can come out negative: the coil takes the root of the product's magnitude, and FLAG marks
// such a product, or a product of two small ones, as very low efficiency. The product H, and
// with it FLAG, is the same on every pass of the scan, so both are found once before it.
void DesignState::TMATCH2() {
    const double H = RQ * RP;
    FLAG = H < 2.0 ? 'A' : 'B';
    scan_for_capacitor_limit(*this, {RQ, RP, XP, std::sqrt(std::fabs(H))});
    L = XL / OMEGA;
}
