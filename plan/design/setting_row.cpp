// The parts of a setting at a point's frequency, checked exactly.

#include "plan/design/setting_row.hpp"

#include <cmath>
#include <complex>
#include <numbers>
#include <utility>

#include "engine/exact_circuit.hpp"
#include "plan/design/design_point.hpp"

TeeNetwork setting_network(const PartValues& values, double omega_mrad_s) {
    return TeeNetwork::of_parts(omega_mrad_s, values.c1_pf, values.c2_pf, values.l_uh);
}

DesignState setting_parameters(const PlanSettings& settings, const PlanPoint& point,
                               const std::optional<LineTransform>& line) {
    const std::complex<double> load = designed_load(point, line);
    DesignState parameters =
        bounded_parameters(settings, point.freq_mhz, load, settings.a, settings.cmax);
    // The load goes back in as designed_load gave it, whatever bounded_parameters made of it, so
    // that the setting is checked into the load itself.
    parameters.RIN = load.real();
    parameters.XIN = load.imag();
    return parameters;
}

// The search and holds of the TunerRow stay empty here, so tuner() and holds() give null for the
// row unless a caller fills them.
PlanRow setting_row(const PlanSettings& settings, const PlanPoint& point,
                    std::optional<LineTransform> line, const DesignState& parameters,
                    const PartValues& values) {
    // With F in MHz, 2 pi F is in Mrad/s, the unit setting_network takes: 7 MHz gives about 43.98.
    TunerRow tuner{.ends = ends_of(parameters),
                   .setting = setting_network(values, 2 * std::numbers::pi * parameters.F),
                   .check = {}};
    tuner.check = check_row(tuner.ends, tuner.setting, settings);
    // A setting has a value wherever what its parts carry has one; without power, wherever
    // its efficiency has one.
    const bool no_design = tuner.ends.power_w > 0
                               ? !all_finite(tuner.check.stresses)
                               : !std::isfinite(tuner.check.design.efficiency_pct);
    // The status is worked out before the move below, which hands tuner's contents to the row.
    const RowStatus status = design_status(tuner.setting, no_design, tuner.check, settings);
    PlanRow row{point, line, status, std::move(tuner)};
    rate_row(row, settings);
    return row;
}

PlanRow fixed_setting_row(const PlanSettings& settings, const PlanPoint& point,
                          std::optional<LineTransform> line) {
    // Requires settings.setting to hold a value, so this is only for a plan with a fixed setting.
    // The same line serves both the parameters and the row.
    return setting_row(settings, point, line, setting_parameters(settings, point, line),
                       *settings.setting);
}
