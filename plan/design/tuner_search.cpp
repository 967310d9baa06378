// A tuner setting solved for, and made into a row as a design is.

#include "plan/design/tuner_search.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "engine/exact_circuit.hpp"
#include "plan/design/closest_setting.hpp"
#include "plan/design/design_point.hpp"
#include "plan/design/matched_settings.hpp"
#include "plan/design/tuner_circuit.hpp"

namespace {

template <typename... Values>
bool all_finite(Values... values) {
    return (std::isfinite(values) && ...);
}

// The parameters `d` set to `setting`: its parts, each moved onto its range (a value solved to lie
// on an end may lie a rounding beyond it). What they carry at WATTS comes with the exact check.
DesignState set_to(DesignState d, const TunerRanges& ranges, const TunerSetting& setting,
                   double omega) {
    d.OMEGA = omega;
    d.C1 = std::clamp(capacitance_pf(omega, setting.X1), ranges.c1.min, ranges.c1.max);
    d.C2 = std::clamp(capacitance_pf(omega, setting.X2), ranges.c2.min, ranges.c2.max);
    d.L = std::clamp(setting.XL / omega, ranges.l.min, ranges.l.max);
    d.X1 = capacitor_reactance(omega, d.C1);
    d.X2 = capacitor_reactance(omega, d.C2);
    d.XL = omega * d.L;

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

// The setting a point gets: the most efficient exact match where there is one (in a sizing, the
// one of least coil at the efficiency floor), else the setting of lowest true SWR.
struct Choice {
    TunerSetting setting;
    bool exact;
};

Choice choose_setting(const TunerCircuit& circuit, const PlanSettings& settings) {
    const std::optional<TunerSetting> match =
        settings.least_coil ? least_coil_match(circuit, settings.min_efficiency_pct / 100)
                            : most_efficient_match(circuit);
    if (match) {
        return {*match, true};
    }
    return {closest_setting(circuit), false};
}

}  // namespace

PlanRow search_tuner(const PlanSettings& settings, const PlanPoint& point,
                     std::optional<LineTransform> line) {
    // The tuner is set for the load as it is: the method's floor of 1 ohm belongs to the
    // method's designs, not to a network of real parts.
    const std::complex<double> load = designed_load(point, line);
    DesignState parameters =
        bounded_parameters(settings, point.freq_mhz, load, settings.a, settings.cmax);
    parameters.RIN = load.real();
    parameters.XIN = load.imag();
    const TunerCircuit circuit = tuner_circuit(parameters, *settings.tuner);
    const Choice choice = choose_setting(circuit, settings);
    DesignState design = set_to(parameters, *settings.tuner, choice.setting, circuit.omega);
    // The check depends on the parts alone, not on the budget it then fills in.
    const ExactCheck check = check_exactly(design);
    take_stresses(design, check.stresses);
    RowStatus status = design_status(design, check, settings);
    // An exact match is matched whatever the limit; the closest setting when it comes within
    // it. Beyond the limit the point is not matched, which says what mismatched would.
    status.not_matched = !choice.exact && !(check.design.swr <= settings.max_swr);
    status.mismatched = false;
    const TunerOutcome outcome{choice.exact,
                               range_ends(*settings.tuner, design.C1, design.C2, design.L)};
    return {point, line, status, design, check, outcome};
}
