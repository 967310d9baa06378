#pragma once
// A plan as CSV: a header, then one row per point in the order of the plan, every number in
// the shortest form that reads back to the same double, and an empty field for a value that
// cannot be computed.

#include <string>
#include <vector>

#include "plan/design/plan_row.hpp"

// "ok", or the names of the statuses that apply joined by ';', in the order
// negative_c, mismatched, low_efficiency, not_matched, no_design, not_passive.
std::string status_text(const RowStatus& status);

// The header line, with the feed line's five columns after load_x when `with_line`, and in
// tuner mode (`with_tuner`) closest_swr at the end.
std::string csv_header(bool with_line, bool with_tuner = false);

// The header and every row, each line ending in "\n".
std::string plan_csv(const std::vector<PlanRow>& rows, bool with_line, bool with_tuner = false);
