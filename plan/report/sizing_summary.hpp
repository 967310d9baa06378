#pragma once
// A sizing for a person: what was asked, a table of one row per size (the coil maximum, the
// worst efficiency, the ratings the parts need, the point that sets the coil maximum, how many
// points the size cannot serve), then the points each size cannot serve, and a note on what
// the figures are; within the planner's text width unless asked to be wide.

#include <cstddef>
#include <string>
#include <vector>

#include "plan/design/tuner_sizing.hpp"
#include "plan/points/plan_settings.hpp"

// `settings` as the sizing ran (the floor its min_efficiency_pct), over `points` points; with
// `wide` the table is one however wide.
std::string sizing_summary(const PlanSettings& settings, const SizingRequest& request,
                           std::size_t points, const std::vector<TunerSize>& sizes,
                           bool wide = false);
