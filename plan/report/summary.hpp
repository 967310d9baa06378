#pragma once
// A plan in a few lines for a person: the parameters it shares, then one aligned row per band
// (in the order the bands first appear) and one for all, with the part spans, the worst
// efficiency and its load, the highest stresses, the counts of each status and the worst true
// SWR.

#include <string>
#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/points/plan_settings.hpp"

std::string format_summary(const PlanSettings& settings, const std::vector<PlanRow>& rows);
