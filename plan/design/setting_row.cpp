// The parts of a setting at a point's frequency, checked exactly.

#include "plan/design/setting_row.hpp"

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "engine/exact_circuit.hpp"
#include "plan/design/design_point.hpp"

namespace {

template <typename... Values>
bool all_finite(Values... values) {
    return (std::isfinite(values) && ...);
}

// The parameters `d` with their parts set to `values` at OMEGA. What they carry at WATTS comes
// with the exact check.
DesignState set_to(DesignState d, const PartValues& values) {
    d.C1 = values.c1_pf;
    d.C2 = values.c2_pf;
    d.L = values.l_uh;
    const NetworkReactances arms = setting_reactances(values, d.OMEGA);
    d.X1 = arms.X1;
    d.X2 = arms.X2;
    d.XL = arms.XL;

    // The method's own quantities have no value for a setting it did not design; its flag of
    // very low efficiency is not raised.
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    d.A = d.QQ = d.RQ = d.RP = d.XP = kNone;
    d.RS3 = d.XS3 = d.RS4 = d.XS4 = d.ZC = d.AC = kNone;
    d.EFF = d.AN = kNone;
    d.FLAG = 'B';
    return d;
}

// The setting's power budget is what its built network carries, as the exact check solved it.
void take_stresses(DesignState& d, const PartStresses& s) {
    d.IIN = s.IIN;
    d.ICOIL = s.ICOIL;
    d.IOUT = s.IOUT;
    d.VIN = s.VIN;
    d.VCOIL = s.VCOIL;
    d.VOUT = s.VOUT;
    d.V1 = s.V1;
    d.V2 = s.V2;
    d.WC1 = s.WC1;
    d.WC2 = s.WC2;
    d.WL = s.WL;

    d.faults.clear();
    if (d.WATTS <= 0) {
        d.faults.add(Fault::PowerNotPositive);
    } else if (!all_finite(d.IIN, d.ICOIL, d.IOUT, d.VIN, d.VCOIL, d.VOUT, d.V1, d.V2, d.WC1, d.WC2,
                           d.WL)) {
        d.faults.add(Fault::NonFiniteResult);
    }
}

}  // namespace

NetworkReactances setting_reactances(const PartValues& values, double omega) {
    return {capacitor_reactance(omega, values.c1_pf), omega * values.l_uh,
            capacitor_reactance(omega, values.c2_pf)};
}

DesignState setting_parameters(const PlanSettings& settings, const PlanPoint& point,
                               const std::optional<LineTransform>& line) {
    const std::complex<double> load = designed_load(point, line);
    DesignState parameters =
        bounded_parameters(settings, point.freq_mhz, load, settings.a, settings.cmax);
    parameters.RIN = load.real();
    parameters.XIN = load.imag();
    return parameters;
}

PlanRow setting_row(const PlanSettings& settings, const PlanPoint& point,
                    std::optional<LineTransform> line, DesignState parameters,
                    const PartValues& values) {
    parameters.OMEGA = 2 * std::numbers::pi * parameters.F;
    DesignState design = set_to(parameters, values);
    // The check depends on the parts alone, not on the budget it then fills in.
    const ExactCheck check = check_exactly(design);
    take_stresses(design, check.stresses);
    PlanRow row{point, line, design_status(design, check, settings), design, check};
    rate_row(row, settings);
    return row;
}

PlanRow fixed_setting_row(const PlanSettings& settings, const PlanPoint& point,
                          std::optional<LineTransform> line) {
    return setting_row(settings, point, line, setting_parameters(settings, point, line),
                       *settings.setting);
}
