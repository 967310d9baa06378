#pragma once
// Tuner mode: for one point, the setting of a tuner with given part ranges that matches it at
// the highest true efficiency, or, where no setting matches, the one that comes closest.

#include <optional>

#include "plan/design/plan_row.hpp"
#include "plan/points/plan_settings.hpp"

// The row of a point in tuner mode; settings.tuner must be set, every end of its ranges above
// 0. It holds the setting (C1, C2 and L, and their reactances) and the exact check of the
// network built with it, which gives what its parts carry. A point no setting matches is
// not_matched and holds the setting of lowest true SWR.
PlanRow search_tuner(const PlanSettings& settings, const PlanPoint& point,
                     std::optional<LineTransform> line = {});
