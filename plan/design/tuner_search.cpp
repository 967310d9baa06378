// A tuner setting solved for, and made into a row as a design is.

#include "plan/design/tuner_search.hpp"

#include <algorithm>
#include <complex>
#include <utility>

#include "engine/exact_circuit.hpp"
#include "plan/design/closest_setting.hpp"
#include "plan/design/design_point.hpp"
#include "plan/design/matched_settings.hpp"
#include "plan/design/tuner_circuit.hpp"

namespace {

// The parts set to `setting`, each moved onto its range (a value solved to lie on an end may lie
// a rounding beyond it), and the reactances they give.
TeeNetwork set_to(const TunerRanges& ranges, const TunerSetting& setting, double omega_mrad_s) {
    return TeeNetwork::of_parts(
        omega_mrad_s,
        std::clamp(capacitance_pf(omega_mrad_s, setting.X1), ranges.c1.min, ranges.c1.max),
        std::clamp(setting.XL / omega_mrad_s, ranges.l.min, ranges.l.max),
        std::clamp(capacitance_pf(omega_mrad_s, setting.X2), ranges.c2.min, ranges.c2.max));
}

// The setting a point gets: the most efficient exact match where there is one, else the setting
// of lowest true SWR.
struct Choice {
    TunerSetting setting;
    bool exact;
};

Choice choose_setting(const TunerCircuit& circuit) {
    if (const std::optional<TunerSetting> match = most_efficient_match(circuit)) {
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
    const Choice choice = choose_setting(circuit);
    TunerRow tuner{.ends = ends_of(parameters),
                   .setting = set_to(*settings.tuner, choice.setting, circuit.omega),
                   .check = {},
                   .exact = choice.exact};
    tuner.check = check_exactly(tuner.ends, tuner.setting);
    tuner.at_limits =
        range_ends(*settings.tuner, tuner.setting.c1_pf, tuner.setting.c2_pf, tuner.setting.l_uh);
    // A setting has a value wherever what its parts carry has one: it needs a power above 0.
    const bool no_design = tuner.ends.power_w <= 0 || !all_finite(tuner.check.stresses);
    RowStatus status = design_status(tuner.setting, no_design, tuner.check, settings);
    // An exact match is matched whatever the limit; the closest setting when it comes within
    // it. Beyond the limit the point is not matched, which says what mismatched would.
    status.not_matched = !choice.exact && !(tuner.check.design.swr <= settings.max_swr);
    status.mismatched = false;
    return {point, line, status, std::move(tuner)};
}
