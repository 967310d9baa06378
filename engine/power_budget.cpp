// The power budget of the lossy design at WATTS: currents, voltages, the power dissipated in
// the loss resistance of each component, and the efficiency.

#include <cmath>
#include <limits>

#include "engine/design_state.hpp"

namespace {

using Extended = long double;

// A result evaluated in extended precision, stored as a field: one beyond the range of the
// field is stored as an infinity of its sign.
double stored(Extended value) {
    if (std::fabs(value) > std::numeric_limits<double>::max()) {
        return value > 0 ? std::numeric_limits<double>::infinity()
                         : -std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(value);
}

}  // namespace

// The input power flows into the input image resistance RS3; the node voltage follows from the
// input current and the coil-node impedance ZC, and drives the coil and the output branch
// (RP in series with C2 and the load reactance). Currents and voltages are rms except V1 and
// V2, peak: the factor -1.4142 turns rms into peak and makes a capacitor's (negative) reactance
// give a positive voltage. A positive arm reactance gives a negative dissipation, which the
// efficiency counts as a gain.
//
// Each assignment is evaluated in extended precision before it is stored: dissipations grow
// with WATTS, and at a power near the largest number a product on the way, such as ICOIL^2 XL
// or the lost power times 100, would overflow although the dissipation and the efficiency
// themselves are well in range.
void DesignState::CALCLOSSES() {
    IIN = stored(std::sqrt(Extended{WATTS} / RS3));
    WC1 = stored((-Extended{X1} / QC) * (Extended{IIN} * IIN));
    VCOIL = stored(Extended{IIN} * ZC);
    ICOIL = stored(Extended{VCOIL} / XL);
    WL = stored(Extended{ICOIL} * ICOIL * XL / QL);
    IOUT = stored(Extended{VCOIL} /
                  std::sqrt(Extended{RP} * RP + (Extended{XIN} + X2) * (Extended{XIN} + X2)));
    WC2 = stored((-Extended{X2} / QC) * (Extended{IOUT} * IOUT));
    EFF = stored((((Extended{WATTS} - WC1) - WC2) - WL) * 100.0L / WATTS);
    V1 = stored(Extended{IIN} * (-1.4142L) * X1);
    V2 = stored(Extended{IOUT} * (-1.4142L) * X2);
    VIN = stored(Extended{IIN} * RS3);
    VCOIL = stored(Extended{ICOIL} * XL);
    VOUT = stored(Extended{IOUT} * std::sqrt(Extended{RIN} * RIN + Extended{XIN} * XIN));
}

double total_loss_db(const DesignState& design) {
    return total_loss_db(design.EFF);
}

double total_loss_db(double efficiency_pct) {
    if (!(efficiency_pct > 0)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return static_cast<double>(4.343L * std::log(100.0L / efficiency_pct));
}
