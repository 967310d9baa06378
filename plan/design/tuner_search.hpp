#pragma once
// Tuner mode: for one point, the design that a tuner with given part ranges can set, with the
// highest true efficiency among the values of "A" tried.

#include <optional>
#include <vector>

#include "engine/design_state.hpp"
#include "plan/design/plan_row.hpp"
#include "plan/points/plan_settings.hpp"

// The values of "A" tried, in rising order: 1.000001 x 1.001^k for k = 0, 1, ... up to 20.
const std::vector<double>& tuner_a_values();

// Whether C1, C2 and L lie within the ranges, both capacitances positive (an arm that needs
// an inductor cannot be set on a capacitor).
bool fits_tuner(const DesignState& design, const TunerRanges& ranges);

// Among the designs with each "A" of tuner_a_values() and no capacitor limit (so that none
// raises "A"), the one whose parts fit settings.tuner with the highest true efficiency, ties to
// the lower "A". When none fits, the design with the plan's "A" and capacitor limit, marked
// not_matched. settings.tuner must be set.
PlanRow search_tuner(const PlanSettings& settings, const PlanPoint& point,
                     std::optional<LineTransform> line = {});
