#pragma once
// Every point of a plan designed over the processors this process may use, the rows handed to
// the sinks chunk by chunk in the order of the points. At most a few chunks per thread are in
// hand at once, so memory does not grow with the plan.

#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/design/progress.hpp"
#include "plan/design/row_sink.hpp"
#include "plan/points/plan_settings.hpp"
#include "plan/points/points.hpp"

struct PlanSinks {
    std::vector<RowSink*> rows{};
    std::vector<TextSink*> texts{};
    std::vector<TallySink*> tallies{};
};

// With settings.tuner, each point is a tuner-mode search; else one results pass; with
// settings.line, for the impedance at the line's near end. A point whose load is not passive
// (no positive resistance), measured or given, is not designed (status not_passive).
// `progress`, when given, counts the points as they are made, designed and handed on.
//
// An exception thrown on any thread (by a sink, or for want of memory) stops every thread and
// is thrown again here, after the last has stopped; the sinks then have had a part of the rows.
void design_all(const PlanSettings& settings, const PlanPoints& points, const PlanSinks& sinks,
                ProgressMeter* progress = nullptr);

// Every row at once, in the order of the points: for small plans.
std::vector<PlanRow> design_all(const PlanSettings& settings, const PlanPoints& points);
