// The results pass of the engine: the bounds on the parameters, the fixed calculation sequence,
// and the faults of a design whose inputs leave some results without a real value.

#include "engine/design_state.hpp"

#include <cmath>

#include "engine/parameters.hpp"

namespace {

template <typename... Values>
bool all_finite(Values... values) {
    return (std::isfinite(values) && ...);
}

// Each fault names the results it leaves without a value (see Fault); any other result that is
// not finite is a NonFiniteResult.
FaultSet faults_of(const DesignState& d, bool capacitor_limit_missed) {
    FaultSet faults;
    if (d.F == 0) {
        faults.add(Fault::ZeroFrequency);
    } else if (capacitor_limit_missed) {
        faults.add(Fault::CapacitorLimitNotMet);
    }
    if (d.WATTS <= 0) {
        faults.add(Fault::PowerNotPositive);
    }
    if (d.RS3 <= 0) {
        faults.add(Fault::InputResistanceNotPositive);
    }

    const bool capacitances_explained =
        faults.has(Fault::ZeroFrequency) || faults.has(Fault::CapacitorLimitNotMet);
    const bool inductance_explained = faults.has(Fault::ZeroFrequency);
    const bool budget_explained =
        faults.has(Fault::PowerNotPositive) || faults.has(Fault::InputResistanceNotPositive);
    const bool results_finite =
        all_finite(d.OMEGA, d.A, d.XL, d.QQ, d.X1, d.X2, d.RQ, d.RP, d.XP, d.RS3, d.XS3, d.RS4,
                   d.XS4, d.ZC) &&
        (d.phase_figures == PhaseFigures::Computed ? all_finite(d.AC, d.AN) : phase_has_value(d)) &&
        (capacitances_explained || all_finite(d.C1, d.C2)) &&
        (inductance_explained || all_finite(d.L)) &&
        (budget_explained || all_finite(d.IIN, d.ICOIL, d.IOUT, d.VIN, d.VCOIL, d.VOUT, d.WC1,
                                        d.WC2, d.WL, d.EFF, d.V1, d.V2));
    if (!results_finite) {
        faults.add(Fault::NonFiniteResult);
    }
    return faults;
}

// Whether a capacitor scan ended on capacitances that are numbers but not both below CMAX.
// Capacitances that are not numbers come of an overflow that no A mends: the results they leave
// without a value are a NonFiniteResult.
bool capacitor_limit_missed(const DesignState& d) {
    return !std::isnan(d.C1) && !std::isnan(d.C2) && !(d.C1 < d.CMAX && d.C2 < d.CMAX);
}

}  // namespace

void DesignState::apply_bounds() {
    for (const ParameterSpec& parameter : kParameters) {
        double& value = this->*parameter.field;
        value = parameter.bound.clamped(value);
    }
}

// The lossless design exists only to give the loss resistances and the output image that the
// lossy design starts from; the lossy one overwrites its component values and is the one shown.
void DesignState::calculate() {
    TMATCH1();
    const bool lossless_limit_missed = capacitor_limit_missed(*this);
    OUTPUTIMAGE();
    MODIFYTERMINATIONS();
    TMATCH2();
    const bool final_limit_missed = capacitor_limit_missed(*this);
    INPUTIMAGE();
    OUTPUTIMAGE();
    CALCLOSSES();
    PHASESHIFT();
    faults = faults_of(*this, lossless_limit_missed || final_limit_missed);
}
