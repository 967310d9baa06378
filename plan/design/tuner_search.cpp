// A tuner setting solved for, and made into a row as a design is.

#include "plan/design/tuner_search.hpp"

#include <algorithm>

#include "engine/exact_circuit.hpp"
#include "plan/design/closest_setting.hpp"
#include "plan/design/design_point.hpp"
#include "plan/design/matched_settings.hpp"
#include "plan/design/setting_row.hpp"
#include "plan/design/tuner_circuit.hpp"

PartValues part_values(const TunerRanges& ranges, const TunerSetting& setting, double omega) {
    // A value solved to lie on an end may lie a rounding beyond it: each part is moved onto
    // its range.
    return {std::clamp(capacitance_pf(omega, setting.X1), ranges.c1.min, ranges.c1.max),
            std::clamp(capacitance_pf(omega, setting.X2), ranges.c2.min, ranges.c2.max),
            std::clamp(setting.XL / omega, ranges.l.min, ranges.l.max)};
}

PlanRow search_tuner(const PlanSettings& settings, const PlanPoint& point,
                     std::optional<LineTransform> line) {
    const DesignState parameters = bounded_parameters(
        settings, point.freq_mhz, designed_load(point, line), settings.a, settings.cmax);
    const TunerCircuit circuit = tuner_circuit(parameters, *settings.tuner);
    const std::optional<TunerSetting> match = most_efficient_match(circuit);
    PlanRow row = setting_row(
        settings, point, line, parameters,
        part_values(*settings.tuner, match ? *match : closest_setting(circuit), circuit.omega));
    row.status.not_matched = !match;
    return row;
}
