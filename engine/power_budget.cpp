// The power budget of the lossy design at WATTS: currents, voltages, the power dissipated in
// the loss resistance of each component, and the efficiency.

#include <cmath>

#include "engine/design_state.hpp"

// The input power flows into the input image resistance RS3; the node voltage follows from the
// input current and the coil-node impedance ZC, and drives the coil and the output branch
// (RP in series with C2 and the load reactance). Currents and voltages are rms except V1 and
// V2, peak: the factor -1.4142 turns rms into peak and makes a capacitor's (negative) reactance
// give a positive voltage. A positive arm reactance gives a negative dissipation, which the
// efficiency counts as a gain.
void DesignState::CALCLOSSES() {
    IIN = std::sqrt(WATTS / RS3);
    WC1 = (-X1 / QC) * (IIN * IIN);
    VCOIL = IIN * ZC;
    ICOIL = VCOIL / XL;
    WL = ICOIL * ICOIL * XL / QL;
    IOUT = VCOIL / std::sqrt(RP * RP + (XIN + X2) * (XIN + X2));
    WC2 = (-X2 / QC) * (IOUT * IOUT);
    EFF = (((WATTS - WC1) - WC2) - WL) * 100.0 / WATTS;
    V1 = IIN * (-1.4142) * X1;
    V2 = IOUT * (-1.4142) * X2;
    VIN = IIN * RS3;
    VCOIL = ICOIL * XL;
    VOUT = IOUT * std::sqrt(RIN * RIN + XIN * XIN);
}
