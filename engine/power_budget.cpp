// The power budget of the lossy design at WATTS: currents, voltages, the power dissipated in
// the loss resistance of each component, and the efficiency.

#include <cmath>
#include <initializer_list>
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

double stored(double value) {
    return value;
}

// The input power flows into the input image resistance RS3; the node voltage follows from the
// input current and the coil-node impedance ZC, and drives the coil and the output branch
// (RP in series with C2 and the load reactance). Currents and voltages are rms except V1 and
// V2, peak: the factor -1.4142 turns rms into peak and makes a capacitor's (negative) reactance
// give a positive voltage. A positive arm reactance gives a negative dissipation, which the
// efficiency counts as a gain. Each assignment is evaluated in `Real` before it is stored.
template <typename Real>
void work_out_budget(DesignState& d) {
    d.IIN = stored(std::sqrt(Real{d.WATTS} / d.RS3));
    d.WC1 = stored((-Real{d.X1} / d.QC) * (Real{d.IIN} * d.IIN));
    d.VCOIL = stored(Real{d.IIN} * d.ZC);
    d.ICOIL = stored(Real{d.VCOIL} / d.XL);
    d.WL = stored(Real{d.ICOIL} * d.ICOIL * d.XL / d.QL);
    d.IOUT = stored(Real{d.VCOIL} /
                    std::sqrt(Real{d.RP} * d.RP + (Real{d.XIN} + d.X2) * (Real{d.XIN} + d.X2)));
    d.WC2 = stored((-Real{d.X2} / d.QC) * (Real{d.IOUT} * d.IOUT));
    // Near 100 % the efficiency is the difference of nearly equal powers: in extended precision
    // it is exact to its last digit, as the loss in decibels it gives needs.
    d.EFF = stored((((Extended{d.WATTS} - d.WC1) - d.WC2) - d.WL) * 100.0L / d.WATTS);
    d.V1 = stored(Real{d.IIN} * static_cast<Real>(-1.4142L) * d.X1);
    d.V2 = stored(Real{d.IOUT} * static_cast<Real>(-1.4142L) * d.X2);
    d.VIN = stored(Real{d.IIN} * d.RS3);
    d.VCOIL = stored(Real{d.ICOIL} * d.XL);
    d.VOUT = stored(Real{d.IOUT} * std::sqrt(Real{d.RIN} * d.RIN + Real{d.XIN} * d.XIN));
}

// Zero, or of a magnitude within 1e-30 and 1e30: with every input so, each product and
// quotient of the budget, the squares of its currents among them, lies far inside the range of
// normal doubles.
bool moderate(double value) {
    const double magnitude = std::fabs(value);
    return magnitude == 0 || (magnitude >= 1e-30 && magnitude <= 1e30);
}

// The least efficiency, in %, that the budget in double keeps to the digits extended precision
// gives it: the efficiency's relative rounding is 100 / EFF times the dissipations'.
constexpr double kLeastEfficiencyInDouble = 1;

}  // namespace

// Dissipations grow with WATTS, and at a power near the largest number a product on the way,
// such as ICOIL^2 XL or the lost power times 100, would overflow although the dissipation and
// the efficiency themselves are well in range; so would a square of a tiny current fall below
// the normal numbers. Extended precision holds every such product; where the design state allows
// it, inputs of ordinary size are worked out in double.
void DesignState::CALCLOSSES() {
    bool ordinary = budget_arithmetic == BudgetArithmetic::DoubleWhereOrdinary;
    for (const double input : {WATTS, RS3, X1, QC, ZC, XL, QL, RP, XIN, X2, RIN}) {
        ordinary = ordinary && moderate(input);
    }
    if (ordinary) {
        work_out_budget<double>(*this);
        // The efficiency is what the losses leave of the power: below 1 % they nearly cancel
        // it, and the roundings of the dissipations in double, a few in their last digit,
        // grow by 100 / EFF in it. Such a design is worked out again in extended precision,
        // whose dissipations are each rounded once.
        if (std::fabs(EFF) >= kLeastEfficiencyInDouble) {
            return;
        }
    }
    work_out_budget<Extended>(*this);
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
