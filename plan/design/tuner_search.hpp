#pragma once
// Tuner mode: for one point, the setting of a tuner with given part ranges that matches it at
// the highest true efficiency, or, where no setting matches, the one that comes closest.

#include <optional>

#include "plan/design/plan_row.hpp"
#include "plan/points/plan_settings.hpp"

// The row of a point in tuner mode; settings.tuner must be set, every end of its ranges above
// 0. Its design holds the setting: C1, C2 and L, their reactances X1, X2 and XL, and what the
// parts carry at WATTS (IIN to VOUT, V1, V2, WC1, WC2, WL) from the exact analysis of the
// built network. The design method's own figures (A, EFF, the modified terminations, the image
// impedances, the phase) are not numbers: the method did not design this setting. Its check
// is the exact check of the setting. A point no setting matches is not_matched and holds the
// setting of lowest true SWR. With settings.least_coil the setting is the exact match of least
// coil at settings.min_efficiency_pct or better, and a point without one is not_matched.
PlanRow search_tuner(const PlanSettings& settings, const PlanPoint& point,
                     std::optional<LineTransform> line = {});
