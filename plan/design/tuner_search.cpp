// A tuner setting solved for, and made into a row as a design is.

#include "plan/design/tuner_search.hpp"

#include <algorithm>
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

}  // namespace

PlanRow search_tuner(const PlanSettings& settings, const PlanPoint& point,
                     std::optional<LineTransform> line) {
    const DesignState parameters = bounded_parameters(
        settings, point.freq_mhz, designed_load(point, line), settings.a, settings.cmax);
    const TunerCircuit circuit = tuner_circuit(parameters, *settings.tuner);
    const std::optional<TunerSetting> match = most_efficient_match(circuit);
    TunerRow tuner{
        ends_of(parameters),
        set_to(*settings.tuner, match ? *match : closest_setting(circuit), circuit.omega),
        {}};
    tuner.check = check_exactly(tuner.ends, tuner.setting);
    // A setting has a value wherever what its parts carry has one: it needs a power above 0.
    const bool no_design = tuner.ends.power_w <= 0 || !all_finite(tuner.check.stresses);
    RowStatus status = design_status(tuner.setting, no_design, tuner.check, settings);
    status.not_matched = !match;
    return {point, line, status, std::move(tuner)};
}
