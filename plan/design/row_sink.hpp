#pragma once
// What takes the rows of a plan as they are made: the summary, the CSV and the picture. The
// rows come chunk by chunk in the plan's order, from one thread at a time, and a sink keeps of
// them only what it needs.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "plan/design/plan_row.hpp"

class RowSink {
  public:
    virtual ~RowSink() = default;
    virtual void take(std::span<const PlanRow> rows) = 0;
};

// Turns rows into text on the threads that design them, so that formatting, the costliest
// part of a large output, is spread over the cores as the designs are; the text of each chunk
// is then written in the plan's order.
class TextSink {
  public:
    virtual ~TextSink() = default;
    // Appends the text of `rows` to `text`; from any thread, several at once.
    virtual void format(std::span<const PlanRow> rows, std::string& text) const = 0;
    // Takes the text of each chunk, from one thread at a time, chunks in the plan's order.
    virtual void write(std::string_view text) = 0;
};

// Tallies rows on the threads that design them: each chunk's rows into a part of their own,
// the parts then merged in the plan's order, so that the tally is the same as if it had taken
// the rows one by one on one thread.
class TallySink {
  public:
    class Part {
      public:
        virtual ~Part() = default;
    };

    virtual ~TallySink() = default;
    // An empty part, for the rows of one chunk.
    virtual std::unique_ptr<Part> part() const = 0;
    // `spent`, a part this sink made whose chunk has been merged, emptied for the rows of
    // another, so that the memory it holds serves again; a sink that keeps little makes a new
    // part instead.
    virtual std::unique_ptr<Part> part_from(std::unique_ptr<Part> /*spent*/) const {
        return part();
    }
    // Adds `rows`, which follow those already in `part`, to it: a chunk is tallied a few rows at
    // a time, as they are made. From any thread, several parts at once.
    virtual void tally(Part& part, std::span<const PlanRow> rows) const = 0;
    // Adds the part of the chunk next in the plan's order; from one thread at a time.
    virtual void merge(const Part& part) = 0;
};
