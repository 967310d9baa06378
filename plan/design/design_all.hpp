#pragma once
// Every point of a plan designed, one row each in the order of the points, spread over the
// machine's cores.

#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/design/progress.hpp"
#include "plan/points/plan_settings.hpp"

// With settings.tuner, each point is a tuner-mode search; else one results pass; with
// settings.line, for the impedance at the line's near end. A measured point whose load is not
// passive is not designed (status not_passive). `progress`, when given, is advanced as points
// are done.
std::vector<PlanRow> design_all(const PlanSettings& settings, const std::vector<PlanPoint>& points,
                                ProgressMeter* progress = nullptr);
