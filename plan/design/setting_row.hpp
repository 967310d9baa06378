#pragma once
// A setting of a tuner's parts made into the row of a point as a design is: the parts' reactances
// at the point's frequency, the exact check of the network they build, what its parts carry and
// the row's statuses.

#include <optional>

#include "engine/design_state.hpp"
#include "plan/design/plan_row.hpp"
#include "plan/points/plan_settings.hpp"

// The parameters a setting is analysed with at `point`: the plan's, bounded, with the load as it
// is (or the line's input): the method's floor of 1 ohm belongs to the method's designs, not to
// a network of real parts.
DesignState setting_parameters(const PlanSettings& settings, const PlanPoint& point,
                               const std::optional<LineTransform>& line);

// The row of `point` with its parts set to `values`; `parameters` are the point's
// setting_parameters. It holds no figures of the design method, which did not design this
// setting.
PlanRow setting_row(const PlanSettings& settings, const PlanPoint& point,
                    std::optional<LineTransform> line, const DesignState& parameters,
                    const PartValues& values);

// The row of `point` analysed with the plan's one fixed setting, settings.setting.
PlanRow fixed_setting_row(const PlanSettings& settings, const PlanPoint& point,
                          std::optional<LineTransform> line = {});

// The network of parts set to `values`, with their reactances at `omega_mrad_s`.
TeeNetwork setting_network(const PartValues& values, double omega_mrad_s);
