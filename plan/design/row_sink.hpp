#pragma once
// What takes the rows of a plan as they are made: the summary, the CSV and the picture. The
// rows come chunk by chunk in the plan's order, from one thread at a time, and a sink keeps of
// them only what it needs.

#include <span>

#include "plan/design/plan_row.hpp"

class RowSink {
  public:
    virtual ~RowSink() = default;
    virtual void take(std::span<const PlanRow> rows) = 0;
};
