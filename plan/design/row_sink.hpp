#pragma once
// Where the rows of a plan go as they are designed: a sink takes them chunk by chunk, in the
// plan's order, and keeps only what it needs of them.

#include <span>

#include "plan/design/plan_row.hpp"

class RowSink {
  public:
    virtual ~RowSink() = default;
    // Called from one thread at a time, the chunks in the plan's order.
    virtual void take(std::span<const PlanRow> rows) = 0;
};
