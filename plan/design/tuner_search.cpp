// A tuner setting solved for, and made into a row as a design is.

#include "plan/design/tuner_search.hpp"

#include <algorithm>

#include "engine/exact_circuit.hpp"
#include "plan/design/closest_setting.hpp"
#include "plan/design/matched_settings.hpp"
#include "plan/design/rated_match.hpp"
#include "plan/design/setting_row.hpp"
#include "plan/design/tuner_circuit.hpp"

namespace {

// The setting a point gets: the most efficient exact match where there is one, else the setting
// of lowest true SWR.
struct Choice {
    TunerSetting setting;
    bool exact;
};

// The exact match a point gets: in a sizing, the one of least coil at the efficiency floor;
// else the most efficient, with rated parts the most efficient within their ratings where a
// match allows (without power they carry nothing to rate).
std::optional<TunerSetting> exact_match(const TunerCircuit& circuit, const DesignState& parameters,
                                        const PlanSettings& settings) {
    if (settings.least_coil) {
        return least_coil_match(circuit, settings.min_efficiency_pct / 100);
    }
    return settings.rating && parameters.WATTS > 0
               ? rated_match(circuit, parameters, *settings.rating, settings.duty)
               : most_efficient_match(circuit);
}

// That exact match, else the closest setting.
Choice choose_setting(const TunerCircuit& circuit, const DesignState& parameters,
                      const PlanSettings& settings) {
    const std::optional<TunerSetting> match = exact_match(circuit, parameters, settings);
    if (match) {
        return {*match, true};
    }
    return {closest_setting(circuit), false};
}

}  // namespace

PartValues part_values(const TunerRanges& ranges, const TunerSetting& setting,
                       double omega_mrad_s) {
    // A value solved to lie on an end may lie a rounding beyond it: each part is moved onto
    // its range.
    return {std::clamp(capacitance_pf(omega_mrad_s, setting.X1), ranges.c1.min, ranges.c1.max),
            std::clamp(capacitance_pf(omega_mrad_s, setting.X2), ranges.c2.min, ranges.c2.max),
            std::clamp(setting.XL / omega_mrad_s, ranges.l.min, ranges.l.max)};
}

PlanRow search_tuner(const PlanSettings& settings, const PlanPoint& point,
                     std::optional<LineTransform> line) {
    const DesignState parameters = setting_parameters(settings, point, line);
    const TunerCircuit circuit = tuner_circuit(parameters, *settings.tuner);
    const Choice choice = choose_setting(circuit, parameters, settings);
    PlanRow row = setting_row(settings, point, line, parameters,
                              part_values(*settings.tuner, choice.setting, circuit.omega_mrad_s));
    // An exact match is matched whatever the limit; the closest setting when it comes within
    // it. Beyond the limit the point is not matched, which says what mismatched would.
    TunerRow& tuner = std::get<TunerRow>(row.outcome);
    row.status.not_matched = !choice.exact && !(tuner.check.design.swr <= settings.max_swr);
    row.status.mismatched = false;
    const TeeNetwork& parts = tuner.setting;
    tuner.search = TunerOutcome{choice.exact,
                                range_ends(*settings.tuner, parts.c1_pf, parts.c2_pf, parts.l_uh)};
    return row;
}
